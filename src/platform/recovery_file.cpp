#include "platform/recovery_file.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

namespace qlx {

QString RecoveryFile::Folder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/downloads");
}

bool RecoveryFile::Create(const QString& extension) {
  const QString folder = Folder();
  if (!QDir().mkpath(folder)) {
    error_ = QStringLiteral("不能建立文件夹 %1").arg(QDir::toNativeSeparators(folder));
    return false;
  }
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  // Two downloads within one second get a number behind the time.
  for (int n = 1;; ++n) {
    const QString suffix = n == 1 ? QString() : QStringLiteral("-%1").arg(n);
    file_.setFileName(QStringLiteral("%1/%2%3.%4").arg(folder, stamp, suffix, extension));
    if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return true;
    if (!file_.exists()) {
      error_ = file_.errorString();
      return false;
    }
  }
}

void RecoveryFile::Append(const QByteArray& bytes) {
  if (!file_.isOpen()) return;
  if (file_.write(bytes) != bytes.size() || !file_.flush()) {
    error_ = file_.errorString();
    file_.close();
  }
}

}  // namespace qlx
