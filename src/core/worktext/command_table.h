#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "worktext/open_kind.h"
#include "worktext/text_utils.h"
#include "worktext/work_text_host.h"

namespace qlx {

// Receives a converter's output lines as they are built.
class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual void Append(TextView line) = 0;
};

struct CommandParams {
  Text formatTemplate;
  Text controlPointFile;
};

struct CommandReport {
  std::vector<Message> messages;  // data errors, shown once the command has run
  bool failed = false;            // the result is void: the work text stays as it was
};

using Converter = void (*)(Text input, const CommandParams& params, LineSink& out,
                           CommandReport& report);

// Refuses an input or parameters that cannot give a result, before anything changes. A converter
// with a check refuses the same input itself, failing its report, so that where a failed result
// is undone anyway (see WorkTextHost::UndoesFailedResult) the check's own walk is spared.
using InputCheck = std::optional<Message> (*)(TextView input, const CommandParams& params);

enum class ClearingStep {
  Clear,         // empty the view, append the lines
  NewDocument,   // File New, append the lines
  ReplaceWhole,  // build the whole result, then clear and replace in one step
};

enum class CommandDialog { None, CoordinateFormat, RawObservationFormat, ControlPointFile };

struct CommandRow {
  int id;
  std::u16string_view menuPath;  // popups above the item, joined by " › "
  std::u16string_view menuText;
  std::u16string_view prompt;  // what the status bar says while the item is highlighted
  OpenKind kind;
  // The kind of data the result is. Without a default name, a result of another kind than the
  // input leaves the document without a file, so that saving it never overwrites the input.
  OpenKind result;
  ClearingStep step;
  std::u16string_view defaultName;
  CommandDialog dialog;
  std::string_view cliName;
  std::string_view summary;
  Converter convert;
  InputCheck check = nullptr;
};

std::span<const CommandRow> CommandTable();
const CommandRow* FindCommand(int id);
const CommandRow* FindCommand(std::string_view cliName);

}  // namespace qlx
