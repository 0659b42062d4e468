#pragma once

#include <QStringList>

namespace qlx {

// qlx upload --device PATH [line options] [INPUT]
int RunUpload(const QStringList& args);

QString UploadUsage();

}  // namespace qlx
