#include "cli/fieldbook_command.h"

#include <cstdio>

#include "cli/cli_host.h"
#include "cli/exit_status.h"
#include "levelling/field_book.h"
#include "platform/workbook_file.h"

namespace qlx {

namespace {

struct Options {
  QString input = QStringLiteral("-");
  QString output = QStringLiteral("标准手簿.xlsx");
  bool help = false;
  QString error;
};

Options ParseFieldBook(const QStringList& args) {
  Options options;
  bool hasInput = false;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (arg == "-h" || arg == "--help") {
      options.help = true;
    } else if (arg == "-o") {
      if (i + 1 >= args.size()) {
        options.error = QStringLiteral("-o needs a value");
        return options;
      }
      options.output = args[++i];
    } else if (arg.startsWith('-') && arg != "-") {
      options.error = QStringLiteral("unknown option %1").arg(arg);
      return options;
    } else if (hasInput) {
      options.error = QStringLiteral("expected at most one INPUT");
      return options;
    } else {
      options.input = arg;
      hasInput = true;
    }
  }
  return options;
}

}  // namespace

QString FieldBookUsage() {
  return QStringLiteral(
      "usage: qlx fieldbook [INPUT] [-o BOOK.xlsx]\n"
      "Reads digital-level records from INPUT (standard input when absent or -) and writes the\n"
      "standard levelling field book, with the sheets 控制点, 中间点 and 汇总, to BOOK.xlsx\n"
      "(标准手簿.xlsx in the current folder when -o is absent).\n");
}

int RunFieldBook(const QStringList& args) {
  const Options options = ParseFieldBook(args);
  if (options.help) {
    std::fputs(FieldBookUsage().toUtf8().constData(), stdout);
    return kSuccess;
  }
  if (!options.error.isEmpty()) {
    PrintError(QStringLiteral("qlx fieldbook: %1\n\n%2").arg(options.error, FieldBookUsage()));
    return kUsageError;
  }
  const LoadedFile input = ReadWorkTextFile(options.input);
  if (!input.ok) {
    PrintError(QStringLiteral("qlx: cannot read %1: %2").arg(options.input, input.error));
    return kUsageError;
  }
  ReportRead(options.input, input);
  if (input.text.empty()) {
    PrintError(QStringLiteral("qlx fieldbook: the input is empty; no field book was written"));
    return kDataError;
  }
  const QString error = WriteWorkbookFile(FillFieldBook(input.text), options.output);
  if (!error.isEmpty()) {
    PrintError(QStringLiteral("qlx: cannot write %1: %2").arg(options.output, error));
    return kUsageError;
  }
  return kSuccess;
}

}  // namespace qlx
