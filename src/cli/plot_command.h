#pragma once

#include <QStringList>

namespace qlx {

// qlx plot [INPUT] -o OUT.png|svg|pdf [--size WxH] [--heights] [--as KIND]
int RunPlot(const QStringList& args);

QString PlotUsage();

}  // namespace qlx
