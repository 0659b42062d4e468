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
  LoadedText loaded = loader.Finish();
  result.ok = true;
  result.text = std::move(loaded.text);
  result.replaced = loaded.replaced;
  result.encoding = loaded.encoding;
  return result;
}

void WorkTextFileWriter::Write(TextView crLfText) {
  const Encoded encoded = SaveForm(crLfText);
  unmappable_ += encoded.unmappable;
  output_.Write(encoded.bytes.data(), static_cast<qint64>(encoded.bytes.size()));
}

}  // namespace qlx
