#pragma once

#include <QStringList>
#include <optional>

namespace qlx {

// The program's arguments after its name. Nothing, after a message, when one of them is not valid
// in the encoding of file names (UTF-8): a name such as a GBK-named file's cannot be opened or
// written under its own bytes, and two of them would land on one and the same name.
std::optional<QStringList> ProgramArguments(int argc, char** argv);

}  // namespace qlx
