#pragma once

#include <QFile>
#include <QString>

namespace qlx {

// Puts what was written to an open file on the disk, so that a power cut keeps it.
void SyncFileData(QFile& file);

// Puts a folder's list of files on the disk, so that a power cut keeps a file just made in it.
void SyncFolder(const QString& folder);

}  // namespace qlx
