#pragma once

#include <QString>

namespace qlx {

// The user guide shipped with the program: help/ in the program's folder (the build tree), or
// share/qlx/help/ beside the bin/ folder it is installed in. Never the current folder: a file
// planted among the user's data must not open as help. Empty when neither exists.
QString FindHelp(const QString& programFolder);

}  // namespace qlx
