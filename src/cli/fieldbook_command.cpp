#include "cli/fieldbook_command.h"

#include "cli/arguments.h"
#include "cli/cli_host.h"
#include "cli/exit_status.h"
#include "levelling/field_book.h"
#include "platform/workbook_file.h"

namespace qlx {

QString FieldBookUsage() {
  return QStringLiteral(
      "usage: qlx fieldbook [INPUT] [-o BOOK.xlsx]\n"
      "Reads digital-level records from INPUT (standard input when absent or -) and writes the\n"
      "standard levelling field book, with the sheets 控制点, 中间点 and 汇总, to BOOK.xlsx\n"
      "(标准手簿.xlsx in the current folder when -o is absent).\n");
}

int RunFieldBook(const QStringList& args) {
  Arguments scanned = ScanArguments(args, {"-o"});
  if (scanned.error.isEmpty() && scanned.positional.size() > 1) {
    scanned.error = QStringLiteral("expected at most one INPUT");
  }
  if (scanned.error.isEmpty()) scanned.error = EmptyFileNameError(scanned, {"-o"});
  if (const auto status = EndOnHelpOrError(QStringLiteral("fieldbook"), scanned.help, scanned.error,
                                           FieldBookUsage())) {
    return *status;
  }
  const QString inputPath = scanned.positional.value(0, QStringLiteral("-"));
  const QString outputPath =
      scanned.values.value(QStringLiteral("-o"), QStringLiteral("标准手簿.xlsx"));
  const std::optional<Text> input = ReadNamedFile(inputPath);
  if (!input) return kUsageError;
  if (IsBlank(*input)) {
    PrintError(EmptyInputMessage());
    return kDataError;
  }
  const QString error = WriteWorkbookFile(FillFieldBook(*input), outputPath);
  if (!error.isEmpty()) {
    return CannotWrite(outputPath, error);
  }
  return kSuccess;
}

}  // namespace qlx
