#include "platform/program_arguments.h"

namespace qlx {

QString RefusedArgumentMessage(const QByteArray& refused) {
  QString name;
  for (const char byte : refused) {
    const auto value = static_cast<unsigned char>(byte);
    name += value < 0x80 ? QString(QLatin1Char(byte))
                         : QStringLiteral("\\x") + QString::number(value, 16).toUpper();
  }
  return QStringLiteral(
             "参数“%1”不是 UTF-8 文本，不能作为文件名按原样读写；请把文件改为 UTF-8 名称。")
      .arg(name);
}

}  // namespace qlx
