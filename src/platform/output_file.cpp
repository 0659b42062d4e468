#include "platform/output_file.h"

#include <cstdio>

namespace qlx {

OutputFile::OutputFile(const QString& path) : path_(path) {}

// An uncommitted QSaveFile discards its temporary file on destruction.
OutputFile::~OutputFile() = default;

bool OutputFile::Open() {
  if (path_ == QStringLiteral("-")) {
    stdout_ = std::make_unique<QFile>();
    if (!stdout_->open(stdout, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) return false;
    device_ = stdout_.get();
    return true;
  }
  file_ = std::make_unique<QSaveFile>(path_);
  if (!file_->open(QIODevice::WriteOnly)) return false;
  device_ = file_.get();
  return true;
}

void OutputFile::Write(std::string_view bytes) {
  if (device_ == nullptr || writeFailed_) return;
  const auto size = static_cast<qint64>(bytes.size());
  if (device_->write(bytes.data(), size) != size) writeFailed_ = true;
}

bool OutputFile::Commit() {
  if (device_ == nullptr || writeFailed_) return false;
  if (stdout_) return stdout_->flush();
  return file_->commit();
}

QString OutputFile::Error() const {
  if (file_) return file_->errorString();
  if (stdout_) return stdout_->errorString();
  return QString();
}

}  // namespace qlx
