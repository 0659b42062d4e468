#include "platform/file_sync.h"

#include <io.h>
#include <windows.h>

namespace qlx {

void SyncFileData(QFile& file) {
  FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle())));
}

// A folder cannot be flushed on Windows; flushing a file keeps its entry in the folder as well.
void SyncFolder(const QString&) {}

}  // namespace qlx
