#include "platform/program_arguments.h"

#include <QFile>

namespace qlx {

ProgramArguments ReadProgramArguments(int argc, char** argv) {
  ProgramArguments result;
  for (int i = 1; i < argc; ++i) {
    const QByteArray bytes(argv[i]);
    const QString text = QFile::decodeName(bytes);
    if (QFile::encodeName(text) != bytes) {
      result.arguments.clear();
      result.refused = bytes;
      return result;
    }
    result.arguments << text;
  }
  return result;
}

}  // namespace qlx
