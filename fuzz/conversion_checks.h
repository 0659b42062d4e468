#pragma once

// Invariants of every row of the command table on arbitrary input: the converter alone and the
// data-command pattern around it agree, output lines carry their terminators, the work text ends
// with CR LF line ends only, and the document is named as the row says. New rows are checked as
// soon as they are in the table.

#include <string>
#include <string_view>
#include <vector>

#include "check_log.h"
#include "test_hosts.h"
#include "text_checks.h"
#include "worktext/command_table.h"
#include "worktext/data_command.h"
#include "worktext/work_text_file.h"

namespace qlx::fuzz {

class RecordingSink : public LineSink {
 public:
  void Append(TextView line) override { lines.emplace_back(line); }
  std::vector<Text> lines;
};

struct ConversionInput {
  Text workText;
  Text formatTemplate;
  Text controlPointFile;
};

inline CommandParams ParamsFor(const CommandRow& row, const ConversionInput& input) {
  CommandParams params;
  switch (row.dialog) {
    case CommandDialog::None:
      break;
    case CommandDialog::CoordinateFormat:
    case CommandDialog::RawObservationFormat:
      params.formatTemplate = input.formatTemplate;
      break;
    case CommandDialog::ControlPointFile:
      params.controlPointFile = input.controlPointFile;
      break;
  }
  return params;
}

inline void CheckRow(const CommandRow& row, const ConversionInput& input, Problems& problems) {
  const std::string name(row.cliName);
  const auto expect = [&](bool held, std::string_view what) {
    Expect(problems, held, name + ": " + std::string(what));
  };

  // The pattern never hands a converter parameters that the row's check refuses.
  const CommandParams params = ParamsFor(row, input);
  const bool refused = row.check != nullptr && row.check(input.workText, params).has_value();
  RecordingSink sink;
  CommandReport report;
  if (!refused) row.convert(input.workText, params, sink, report);
  Text expectedText;
  for (const Text& line : sink.lines) {
    expect(!line.empty() && (line.back() == u'\r' || line.back() == u'\n'),
           "an output line lacks its terminator");
    AppendWithCrLf(expectedText, line);
  }
  expect(!report.failed || !report.messages.empty(), "a failed result gives no message");

  const Text kPath = u"input";
  MemoryHost host;
  host.text = input.workText;
  host.pathName = kPath;
  host.formatTemplate = input.formatTemplate;
  host.controlFile = input.controlPointFile;
  const CommandOutcome outcome = RunDataCommand(row, host);
  if (IsBlank(input.workText)) {
    expect(outcome == CommandOutcome::NoInput, "blank input did not end the command");
    expect(host.openedKinds == std::vector<OpenKind>{row.kind}, "blank input opened no file");
    expect(host.text.empty() && host.pathName == kPath, "blank input changed the document");
    return;
  }
  expect(host.openedKinds.empty(), "a file was opened although there was input");
  expect(outcome != CommandOutcome::Cancelled && outcome != CommandOutcome::NoInput,
         "the command did not run");
  expect(CrLfOnly(host.text), "the work text has a lone CR or LF");
  expect(!host.shown.empty() || outcome == CommandOutcome::Done,
         "an outcome with errors shows no message");
  expect(!refused || outcome == CommandOutcome::Failed, "refused parameters did not fail");
  if (outcome == CommandOutcome::Failed) {
    expect(host.text == input.workText, "a failed command changed the work text");
    expect(host.pathName == kPath, "a failed command renamed the document");
    return;
  }
  expect(host.text == expectedText, "the work text differs from the converter's lines");
  expect(host.shown.size() == report.messages.size(), "messages differ from the converter's");
  const bool keepsName = row.result == row.kind && row.step != ClearingStep::NewDocument;
  const Text expectedPath = !row.defaultName.empty() ? Text(row.defaultName)
                            : keepsName              ? kPath
                                                     : Text();
  expect(host.pathName == expectedPath, "the document is not named as the row says");
}

// Input: up to three parts separated by FF FF (never a GBK character): the work text, the custom
// template and the control-point file. The work text is run twice: loaded from GBK bytes as a file
// is, and as typed 16-bit text, which may hold any character.
inline Problems CheckConversions(std::string_view data) {
  std::string_view parts[3];
  for (int i = 0; i < 2; ++i) {
    const auto at = data.find("\xFF\xFF");
    parts[i] = data.substr(0, at);
    data = at == std::string_view::npos ? std::string_view() : data.substr(at + 2);
  }
  parts[2] = data;
  const ConversionInput loaded{LoadWorkText(parts[0]).text, DecodeGbk(parts[1]).text,
                               LoadWorkText(parts[2]).text};
  const ConversionInput typed{WithCrLf(UnitsOf(parts[0])), UnitsOf(parts[1]),
                              WithCrLf(UnitsOf(parts[2]))};
  Problems problems;
  for (const CommandRow& row : CommandTable()) {
    CheckRow(row, loaded, problems);
    CheckRow(row, typed, problems);
  }
  return problems;
}

}  // namespace qlx::fuzz
