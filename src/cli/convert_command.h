#pragma once

#include <QStringList>

namespace qlx {

// qlx convert NAME [INPUT] [-o OUTPUT] [--template TEXT | --template-file FILE] [--control FILE]
int RunConvert(const QStringList& args);

QString ConvertUsage();

}  // namespace qlx
