#include "platform/program_arguments.h"

#include <QCoreApplication>

namespace qlx {

// Windows hands a program its arguments in UTF-16, which Qt reads whole; argv holds them in the
// ANSI code page, which cannot spell every file name. None is refused.
ProgramArguments ReadProgramArguments(int, char**) {
  ProgramArguments result;
  result.arguments = QCoreApplication::arguments().mid(1);
  return result;
}

}  // namespace qlx
