#include "cli/program_arguments.h"

#include <QFile>

#include "cli/cli_host.h"

namespace qlx {

namespace {

// The bytes with each one beyond ASCII written as \xNN, so the user can tell which name it was.
QString Escaped(const QByteArray& bytes) {
  QString text;
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    text += value < 0x80 ? QString(QLatin1Char(byte))
                         : QStringLiteral("\\x") + QString::number(value, 16).toUpper();
  }
  return text;
}

}  // namespace

std::optional<QStringList> ProgramArguments(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) {
    const QByteArray bytes(argv[i]);
    const QString text = QFile::decodeName(bytes);
    if (QFile::encodeName(text) != bytes) {
      PrintError(
          QStringLiteral("qlx: 参数“%1”不是 UTF-8 文本，不能作为文件名按原样读写；请把文件改为 "
                         "UTF-8 名称，或经标准输入和标准输出读写。")
              .arg(Escaped(bytes)));
      return std::nullopt;
    }
    arguments << text;
  }
  return arguments;
}

}  // namespace qlx
