#include "platform/console.h"

#include <unistd.h>

#include <cstdio>

namespace qlx {

void PrepareStandardStreams() {}

void WriteText(StandardStream stream, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  std::fwrite(utf8.constData(), 1, static_cast<std::size_t>(utf8.size()),
              stream == StandardStream::Output ? stdout : stderr);
}

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace qlx
