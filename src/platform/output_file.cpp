#include "platform/output_file.h"

#include "platform/output_target.h"

namespace qlx {

namespace {

constexpr QIODevice::OpenMode kWrite = QIODevice::WriteOnly | QIODevice::Unbuffered;

}  // namespace

OutputFile::OutputFile(const QString& path) : path_(path) {}

// An uncommitted QSaveFile discards its temporary file on destruction, and so does the
// temporary file that holds a result aside.
OutputFile::~OutputFile() = default;

bool OutputFile::Open(Delivery delivery) {
  const OutputTarget target = ResolveOutputTarget(path_);
  switch (target.kind) {
    case OutputTarget::Kind::Replaceable:
      replacement_ = std::make_unique<QSaveFile>(path_);
      if (!replacement_->open(kWrite)) return Fail(replacement_->errorString());
      device_ = replacement_.get();
      return true;
    case OutputTarget::Kind::Failed:
      return Fail(target.error);
    case OutputTarget::Kind::Descriptor:
      if (!OpenDirect(target.descriptor, target.ownsDescriptor ? QFileDevice::AutoCloseHandle
                                                               : QFileDevice::DontCloseHandle))
        return false;
      break;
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
