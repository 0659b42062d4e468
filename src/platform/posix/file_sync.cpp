#include "platform/file_sync.h"

#include <fcntl.h>
#include <unistd.h>

namespace qlx {

void SyncFileData(QFile& file) { ::fdatasync(file.handle()); }

void SyncFolder(const QString& folder) {
  const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

}  // namespace qlx
