#pragma once

#include <QStringList>

namespace qlx {

// The program's arguments after its name. An argument that is not valid in the encoding of file
// names (UTF-8), such as a GBK file name under a UTF-8 locale, cannot be opened or written under
// its own bytes, and two of them would land on one and the same name: such an argument is
// refused, never mapped. Windows gives the arguments as Unicode text, and none is refused.
struct ProgramArguments {
  QStringList arguments;  // empty when one was refused
  QByteArray refused;     // the first argument that is not UTF-8
};

ProgramArguments ReadProgramArguments(int argc, char** argv);

// Says which argument was refused and why, its bytes beyond ASCII written as \xNN.
QString RefusedArgumentMessage(const QByteArray& refused);

}  // namespace qlx
