#include "app/help.h"

#include <QDir>
#include <QFileInfo>

namespace qlx {

QString FindHelp(const QString& programFolder) {
  const QDir folder(programFolder);
  for (const QString& relative :
       {QStringLiteral("help/index.html"), QStringLiteral("../share/qlx/help/index.html")}) {
    const QFileInfo file(folder.absoluteFilePath(relative));
    if (file.isFile()) return QDir::cleanPath(file.absoluteFilePath());
  }
  return QString();
}

}  // namespace qlx
