#include "platform/work_text_io.h"

#include <algorithm>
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
  LoadedText loaded = loader.Finish();
  result.ok = true;
  result.text = std::move(loaded.text);
  result.replaced = loaded.replaced;
  result.encoding = loaded.encoding;
  return result;
}

namespace {

constexpr std::size_t kWritePiece = 1 << 20;

}  // namespace

bool WorkTextFileWriter::Open(OutputFile::Delivery delivery) {
  opened_ = true;
  return output_.Open(delivery);
}

void WorkTextFileWriter::Write(TextView crLfText) {
  while (!crLfText.empty()) {
    std::size_t slice = std::min(crLfText.size(), kWritePiece);
    // A surrogate pair stays whole, or GBK would see two lone halves.
    if (slice < crLfText.size() && crLfText[slice - 1] >= 0xD800 && crLfText[slice - 1] <= 0xDBFF) {
      --slice;
    }
    unmappable_ += encoder_.Encode(crLfText.substr(0, slice), bytes_);
    crLfText.remove_prefix(slice);
    if (bytes_.size() >= kWritePiece) Flush();
  }
}

void WorkTextFileWriter::Flush() {
  output_.Write(bytes_.data(), static_cast<qint64>(bytes_.size()));
  bytes_.clear();
}

bool WorkTextFileWriter::Commit() {
  Flush();
  return output_.Commit();
}

}  // namespace qlx
