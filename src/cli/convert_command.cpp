#include "cli/convert_command.h"

#include "cli/arguments.h"
#include "cli/cli_host.h"
#include "cli/exit_status.h"
#include "worktext/data_command.h"

namespace qlx {

namespace {

struct Parsed {
  ConvertOptions options;
  bool help = false;
  QString error;
};

Parsed ParseConvert(const QStringList& args) {
  Parsed parsed;
  const Arguments scanned = ScanArguments(args, {"-o", "--template", "--control"});
  parsed.help = scanned.help;
  parsed.error = scanned.error;
  if (!parsed.error.isEmpty()) return parsed;
  parsed.options.output = scanned.values.value("-o", parsed.options.output);
  if (scanned.values.contains("--template")) {
    parsed.options.formatTemplate = ToText(scanned.values["--template"]);
  }
  parsed.options.controlFile = scanned.values.value("--control");
  const QStringList& positional = scanned.positional;
  if (parsed.help) return parsed;
  if (positional.isEmpty() || positional.size() > 2) {
    parsed.error = QStringLiteral("expected NAME and at most one INPUT");
    return parsed;
  }
  parsed.options.name = positional[0];
  if (positional.size() == 2) parsed.options.input = positional[1];
  return parsed;
}

}  // namespace

QString ConvertUsage() {
  QString text = QStringLiteral(
      "usage: qlx convert NAME [INPUT] [-o OUTPUT] [--template TEXT] [--control FILE]\n"
      "Reads INPUT (standard input when absent or -) as GBK text and writes the converted text\n"
      "to OUTPUT (standard output when absent or -) as GBK with CR LF line ends.\n\n"
      "NAME is one of:\n");
  for (const auto& row : CommandTable()) {
    text += QStringLiteral("  %1  %2\n")
                .arg(QString::fromLatin1(row.cliName.data(), row.cliName.size()), -20)
                .arg(QString::fromLatin1(row.summary.data(), row.summary.size()));
  }
  return text;
}

int RunConvert(const QStringList& args) {
  const Parsed parsed = ParseConvert(args);
  if (parsed.help) {
    std::fputs(ConvertUsage().toUtf8().constData(), stdout);
    return kSuccess;
  }
  if (!parsed.error.isEmpty()) {
    PrintError(QStringLiteral("qlx convert: %1\n\n%2").arg(parsed.error, ConvertUsage()));
    return kUsageError;
  }
  const ConvertOptions& options = parsed.options;
  const CommandRow* row = FindCommand(options.name.toStdString());
  if (row == nullptr) {
    PrintError(QStringLiteral("qlx convert: unknown conversion %1\n\n%2")
                   .arg(options.name, ConvertUsage()));
    return kUsageError;
  }
  LoadedFile input = ReadWorkTextFile(options.input);
  if (!input.ok) {
    PrintError(QStringLiteral("qlx: cannot read %1: %2").arg(options.input, input.error));
    return kUsageError;
  }
  ReportRead(options.input, input);

  WorkTextFileWriter output(options.output);
  if (!output.Open()) {
    PrintError(QStringLiteral("qlx: cannot write %1: %2").arg(options.output, output.Error()));
    return kUsageError;
  }
  CliHost host(std::move(input.text), options, output);
  const CommandOutcome outcome = RunDataCommand(*row, host);
  if (outcome == CommandOutcome::Failed) return kDataError;
  if (outcome == CommandOutcome::Cancelled) return kUsageError;
  if (!output.Commit()) {
    PrintError(QStringLiteral("qlx: cannot write %1: %2").arg(options.output, output.Error()));
    return kUsageError;
  }
  if (output.Unmappable() > 0)
    PrintError(ToQString(UnmappableCharactersWarning(output.Unmappable())));
  return outcome == CommandOutcome::DoneWithErrors ? kDataError : kSuccess;
}

}  // namespace qlx
