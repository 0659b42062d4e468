#include "platform/console.h"

#include <unistd.h>

#include <cstdio>

namespace qlx {

void PrepareStandardStreams() {}

void WriteText(StandardStream stream, const QString& text) {
  FILE* file = stream == StandardStream::Output ? stdout : stderr;
  const QByteArray utf8 = text.toUtf8();
  std::fwrite(utf8.constData(), 1, static_cast<std::size_t>(utf8.size()), file);
  std::fflush(file);
}

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace qlx
