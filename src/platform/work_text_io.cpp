#include "platform/work_text_io.h"

#include <cstdio>

namespace qlx {

QString ToQString(TextView text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

Text ToText(const QString& text) {
  return Text(reinterpret_cast<const char16_t*>(text.utf16()),
              static_cast<std::size_t>(text.size()));
}

LoadedFile ReadWorkTextFile(const QString& path) {
  LoadedFile result;
  QFile file;
  const bool opened = path == QStringLiteral("-")
                          ? file.open(stdin, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)
                          : (file.setFileName(path), file.open(QIODevice::ReadOnly));
  if (!opened) {
    result.error = file.errorString();
    return result;
  }
  WorkTextLoader loader;
  if (!file.isSequential()) loader.Reserve(static_cast<std::size_t>(file.size()));
  std::string piece(1 << 20, '\0');
  for (;;) {
    const qint64 n = file.read(piece.data(), static_cast<qint64>(piece.size()));
    if (n < 0) {
      result.error = file.errorString();
      return result;
    }
    if (n == 0) break;
    loader.Feed(std::string_view(piece.data(), static_cast<std::size_t>(n)));
  }
  Decoded decoded = loader.Finish();
  result.ok = true;
  result.text = std::move(decoded.text);
  result.replaced = decoded.replaced;
  return result;
}

WorkTextFileWriter::WorkTextFileWriter(const QString& path) : path_(path) {}

// An uncommitted QSaveFile discards its temporary file on destruction.
WorkTextFileWriter::~WorkTextFileWriter() = default;

bool WorkTextFileWriter::Open() {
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

void WorkTextFileWriter::Write(TextView crLfText) {
  if (device_ == nullptr || writeFailed_) return;
  const Encoded encoded = SaveForm(crLfText);
  unmappable_ += encoded.unmappable;
  const auto size = static_cast<qint64>(encoded.bytes.size());
  if (device_->write(encoded.bytes.data(), size) != size) writeFailed_ = true;
}

bool WorkTextFileWriter::Commit() {
  if (device_ == nullptr || writeFailed_) return false;
  if (stdout_) return stdout_->flush();
  return file_->commit();
}

QString WorkTextFileWriter::Error() const {
  if (file_) return file_->errorString();
  if (stdout_) return stdout_->errorString();
  return QString();
}

}  // namespace qlx
