#include "worktext/data_command.h"

#include <functional>
#include <utility>

#include "worktext/line_ends.h"

namespace qlx {

namespace {

// Gathers the converter's lines and delivers them in large pieces with CR LF line ends: the text
// is the same as line-by-line appends, but a view inserts a million lines in a few edits instead
// of a million, and an output file is written as the lines come without holding them all.
class GatheringSink : public LineSink {
 public:
  explicit GatheringSink(std::function<void(TextView)> deliver) : deliver_(std::move(deliver)) {}
  ~GatheringSink() override { Flush(); }

  void Append(TextView line) override {
    AppendWithCrLf(pending_, line);
    if (pending_.size() >= kPiece) Flush();
  }

  void Flush() {
    if (pending_.empty()) return;
    deliver_(pending_);
    pending_.clear();
  }

 private:
  static constexpr std::size_t kPiece = 1 << 20;
  std::function<void(TextView)> deliver_;
  Text pending_;
};

bool AskDialog(CommandDialog dialog, WorkTextHost& host, CommandParams& params) {
  switch (dialog) {
    case CommandDialog::None:
      return true;
    case CommandDialog::CoordinateFormat:
    case CommandDialog::RawObservationFormat: {
      const auto mode = dialog == CommandDialog::CoordinateFormat ? FormatMode::Coordinates
                                                                  : FormatMode::RawObservations;
      auto format = host.AskFormatTemplate(mode);
      if (!format) return false;
      params.formatTemplate = std::move(*format);
      return true;
    }
    case CommandDialog::ControlPointFile: {
      auto file = host.AskControlPointFile();
      if (!file) return false;
      params.controlPointFile = std::move(*file);
      return true;
    }
  }
  return false;
}

}  // namespace

Text ReadOrOpen(WorkTextHost& host, OpenKind kind) {
  Text text = host.ReadAll();
  if (!IsBlank(text)) return text;
  host.OpenFile(kind);
  text = host.ReadAll();
  if (IsBlank(text)) text.clear();
  return text;
}

CommandOutcome RunDataCommand(const CommandRow& row, WorkTextHost& host) {
  Text input = ReadOrOpen(host, row.kind);
  if (input.empty()) return CommandOutcome::NoInput;
  CommandParams params;
  if (!AskDialog(row.dialog, host, params)) return CommandOutcome::Cancelled;
  if (row.check != nullptr && !host.UndoesFailedResult()) {
    if (const auto refusal = row.check(input, params)) {
      host.ShowMessage(*refusal);
      return CommandOutcome::Failed;
    }
  }

  CommandReport report;
  if (row.step == ClearingStep::ReplaceWhole) {
    const std::unique_ptr<WholeResult> result = host.BeginWholeResult();
    GatheringSink lines([&result](TextView piece) { result->Append(piece); });
    row.convert(std::move(input), params, lines, report);
    lines.Flush();
    if (report.failed) {
      for (const auto& message : report.messages) host.ShowMessage(message);
      return CommandOutcome::Failed;
    }
    result->Commit();
  } else {
    if (row.step == ClearingStep::NewDocument) {
      if (!host.NewDocument()) return CommandOutcome::Cancelled;
    } else {
      host.Clear();
    }
    GatheringSink lines([&host](TextView piece) { host.Append(piece); });
    row.convert(std::move(input), params, lines, report);
    lines.Flush();
    if (report.failed) {
      for (const auto& message : report.messages) host.ShowMessage(message);
      return CommandOutcome::Failed;
    }
  }
  if (!row.defaultName.empty()) {
    host.SetPathName(row.defaultName);
  } else if (row.result != row.kind) {
    host.ClearPathName();
  }
  for (const auto& message : report.messages) host.ShowMessage(message);
  return report.messages.empty() ? CommandOutcome::Done : CommandOutcome::DoneWithErrors;
}

}  // namespace qlx
