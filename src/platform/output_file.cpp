#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace qlx {

namespace {

constexpr QIODevice::OpenMode kWrite = QIODevice::WriteOnly | QIODevice::Unbuffered;

// The descriptor an output name stands for, or -1. Opening such a name anew would truncate what
// the shell opened for appending, and fails altogether for a pipe.
int NamedDescriptor(const QString& path) {
  if (path == QStringLiteral("-")) return STDOUT_FILENO;
  const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  if (clean == QStringLiteral("/dev/stdout")) return STDOUT_FILENO;
  if (clean == QStringLiteral("/dev/stderr")) return STDERR_FILENO;
  for (const QString& prefix : {QStringLiteral("/dev/fd/"), QStringLiteral("/proc/self/fd/")}) {
    if (!clean.startsWith(prefix)) continue;
    bool number = false;
    const int descriptor = clean.mid(prefix.size()).toInt(&number);
    if (number && descriptor >= 0) return descriptor;
  }
  return -1;
}

QString SystemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

OutputFile::OutputFile(const QString& path) : path_(path) {}

// An uncommitted QSaveFile discards its temporary file on destruction, and so does the
// temporary file that holds a result aside.
OutputFile::~OutputFile() = default;

bool OutputFile::Open(Delivery delivery) {
  const int named = NamedDescriptor(path_);
  if (named >= 0) {
    if (!OpenDirect(named, QFileDevice::DontCloseHandle)) return false;
  } else {
    struct stat target {};
    const QByteArray encoded = QFile::encodeName(path_);
    const bool exists = ::stat(encoded.constData(), &target) == 0;
    if (!exists || S_ISREG(target.st_mode)) {
      replacement_ = std::make_unique<QSaveFile>(path_);
      if (!replacement_->open(kWrite)) return Fail(replacement_->errorString());
      device_ = replacement_.get();
      return true;
    }
    // No O_CREAT and no O_TRUNC: whatever the name stands for stays what it is.
    const int descriptor = ::open(encoded.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return Fail(SystemError(errno));
    if (!OpenDirect(descriptor, QFileDevice::AutoCloseHandle)) return false;
  }
  if (delivery == Delivery::WholeOnCommit) {
    held_ = std::make_unique<QTemporaryFile>();
    if (!held_->open()) return Fail(held_->errorString());
    device_ = held_.get();
  }
  return true;
}

bool OutputFile::OpenDirect(int descriptor, QFileDevice::FileHandleFlags handleFlags) {
  direct_ = std::make_unique<QFile>();
  if (!direct_->open(descriptor, kWrite, handleFlags)) return Fail(direct_->errorString());
  device_ = direct_.get();
  return true;
}

// A short write is no failure yet: the system says why only when nothing more can be written.
bool OutputFile::Write(const char* data, qint64 size) {
  if (device_ == nullptr || failed_) return false;
  while (size > 0) {
    const qint64 n = device_->write(data, size);
    if (n <= 0) return Fail(device_->errorString());
    data += n;
    size -= n;
  }
  return true;
}

bool OutputFile::Commit() {
  if (device_ == nullptr || failed_) return false;
  if (replacement_) return replacement_->commit() || Fail(replacement_->errorString());
  return !held_ || DeliverHeld();
}

// The reason is taken when the failure happens: closing a file device clears its error.
bool OutputFile::Fail(const QString& reason) {
  if (!failed_) error_ = reason;
  failed_ = true;
  return false;
}

bool OutputFile::DeliverHeld() {
  if (!held_->seek(0)) return Fail(held_->errorString());
  device_ = direct_.get();
  QByteArray piece(1 << 20, Qt::Uninitialized);
  for (;;) {
    const qint64 n = held_->read(piece.data(), piece.size());
    if (n < 0) return Fail(held_->errorString());
    if (n == 0) return true;
    if (!Write(piece.constData(), n)) return false;
  }
}

}  // namespace qlx
