#pragma once

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QDir>
#include <QFile>
#include <QString>

namespace qlx {

// Device nodes made in a test's own folder, so that no test ever writes to a system device.
struct DeviceNumbers {
  unsigned major;
  unsigned minor;
};
inline constexpr DeviceNumbers kNullDevice{1, 3};
inline constexpr DeviceNumbers kFullDevice{1, 7};  // every write fails with ENOSPC

// False when this process may not make device nodes (it is not root).
inline bool MakeDeviceNode(const QString& path, DeviceNumbers device) {
  return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666,
                 makedev(device.major, device.minor)) == 0;
}

inline bool MakeFifo(const QString& path) {
  return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0;
}

// The kind of file a path names (S_IFREG, S_IFCHR, S_IFIFO ...), without following a link; 0
// when there is none.
inline mode_t FileKind(const QString& path) {
  struct stat status {};
  if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return 0;
  return status.st_mode & S_IFMT;
}

// A file system of 16 KiB (or `size`) mounted on a folder while this lives, to fill a disk for
// real. Mounting needs root and a machine that allows it.
class SmallTmpfs {
 public:
  explicit SmallTmpfs(const QString& folder, const char* size = "16k")
      : folder_(QFile::encodeName(folder)) {
    QDir().mkpath(folder);
    mounted_ = ::mount("tmpfs", folder_.constData(), "tmpfs", 0,
                       (QByteArray("size=") + size).constData()) == 0;
  }
  ~SmallTmpfs() {
    if (mounted_) ::umount(folder_.constData());
  }
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  bool mounted() const { return mounted_; }

 private:
  QByteArray folder_;
  bool mounted_ = false;
};

}  // namespace qlx
