#include "worktext/data_command.h"

#include <utility>

#include "worktext/line_ends.h"

namespace qlx {

namespace {

// Gathers appended lines and hands them to the host in large pieces: the text is the same as
// line-by-line appends, but a view inserts a million lines in a few edits instead of a million.
class GatheringSink : public LineSink {
 public:
  explicit GatheringSink(WorkTextHost& host) : host_(host) {}
  ~GatheringSink() override { Flush(); }

  void Append(TextView line) override {
    AppendWithCrLf(pending_, line);
    if (pending_.size() >= kPiece) Flush();
  }

  void Flush() {
    if (pending_.empty()) return;
    host_.Append(pending_);
    pending_.clear();
  }

 private:
  static constexpr std::size_t kPiece = 1 << 20;
  WorkTextHost& host_;
  Text pending_;
};

class WholeTextSink : public LineSink {
 public:
  void Append(TextView line) override { AppendWithCrLf(text_, line); }
  const Text& text() const { return text_; }

 private:
  Text text_;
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
  if (!text.empty()) return text;
  host.OpenFile(kind);
  return host.ReadAll();
}

CommandOutcome RunDataCommand(const CommandRow& row, WorkTextHost& host) {
  Text input = ReadOrOpen(host, row.kind);
  if (input.empty()) return CommandOutcome::NoInput;
  CommandParams params;
  if (!AskDialog(row.dialog, host, params)) return CommandOutcome::Cancelled;
  if (row.check != nullptr) {
    if (const auto refusal = row.check(params)) {
      host.ShowMessage(*refusal);
      return CommandOutcome::Failed;
    }
  }

  CommandReport report;
  if (row.step == ClearingStep::ReplaceWhole) {
    WholeTextSink result;
    row.convert(std::move(input), params, result, report);
    if (report.failed) {
      for (const auto& message : report.messages) host.ShowMessage(message);
      return CommandOutcome::Failed;
    }
    host.Clear();
    host.ReplaceAll(result.text());
  } else {
    if (row.step == ClearingStep::NewDocument) {
      if (!host.NewDocument()) return CommandOutcome::Cancelled;
    } else {
      host.Clear();
    }
    GatheringSink lines(host);
    row.convert(std::move(input), params, lines, report);
    lines.Flush();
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
