#pragma once

#include <QStringList>

namespace qlx {

// qlx download --device PATH [line options] [--kind station|level] [--idle SECONDS] [-o FILE]
int RunDownload(const QStringList& args);

QString DownloadUsage();

}  // namespace qlx
