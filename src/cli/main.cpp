#include <QCoreApplication>
#include <cstdio>

#include "cli/cli_host.h"
#include "cli/convert_command.h"
#include "cli/exit_status.h"

namespace {

const char kUsage[] =
    "usage: qlx COMMAND ...\n"
    "  qlx convert NAME [INPUT] [-o OUTPUT] [--template TEXT] [--control FILE]\n\n";

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("QLXW"));
  QCoreApplication::setApplicationName(QStringLiteral("QLX"));
  QStringList args = QCoreApplication::arguments();
  args.removeFirst();
  if (args.isEmpty()) {
    qlx::PrintError(QString::fromUtf8(kUsage) + qlx::ConvertUsage());
    return qlx::kUsageError;
  }
  const QString command = args.takeFirst();
  if (command == "-h" || command == "--help") {
    std::fputs(kUsage, stdout);
    std::fputs(qlx::ConvertUsage().toUtf8().constData(), stdout);
    return qlx::kSuccess;
  }
  if (command == "convert") return qlx::RunConvert(args);
  qlx::PrintError(QStringLiteral("qlx: unknown command %1\n\n").arg(command) +
                  QString::fromUtf8(kUsage));
  return qlx::kUsageError;
}
