#include <QCoreApplication>
#include <cstdio>

#include "cli/cli_host.h"
#include "cli/convert_command.h"
#include "cli/download_command.h"
#include "cli/exit_status.h"
#include "cli/upload_command.h"

namespace {

struct Subcommand {
  const char* name;
  int (*run)(const QStringList& args);
  QString (*usage)();
};

// Every subcommand of qlx; its usage text is what --help prints and a wrong call shows.
const Subcommand kSubcommands[] = {
    {"convert", qlx::RunConvert, qlx::ConvertUsage},
    {"download", qlx::RunDownload, qlx::DownloadUsage},
    {"upload", qlx::RunUpload, qlx::UploadUsage},
};

QString Usage() {
  QString text = QStringLiteral("usage: qlx COMMAND ...\n");
  for (const Subcommand& sub : kSubcommands) text += QStringLiteral("\n") + sub.usage();
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("QLXW"));
  QCoreApplication::setApplicationName(QStringLiteral("QLX"));
  QStringList args = QCoreApplication::arguments();
  args.removeFirst();
  if (args.isEmpty()) {
    qlx::PrintError(Usage());
    return qlx::kUsageError;
  }
  const QString command = args.takeFirst();
  if (command == "-h" || command == "--help") {
    std::fputs(Usage().toUtf8().constData(), stdout);
    return qlx::kSuccess;
  }
  for (const Subcommand& sub : kSubcommands) {
    if (command == QLatin1String(sub.name)) return sub.run(args);
  }
  qlx::PrintError(QStringLiteral("qlx: unknown command %1\n\n").arg(command) + Usage());
  return qlx::kUsageError;
}
