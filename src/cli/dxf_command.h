#pragma once

#include <QStringList>

namespace qlx {

// qlx dxf [INPUT] [-o OUT.dxf] [--as KIND]
int RunDxf(const QStringList& args);

QString DxfUsage();

}  // namespace qlx
