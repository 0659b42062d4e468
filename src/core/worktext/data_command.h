#pragma once

#include "worktext/command_table.h"
#include "worktext/work_text_host.h"

namespace qlx {

enum class CommandOutcome {
  Done,            // the result is in the work text
  DoneWithErrors,  // the result is in the work text, and data errors were shown
  NoInput,         // the work text stayed empty, even after File Open
  Cancelled,       // a dialog or the save question was cancelled: nothing changed
  Failed,          // a data error voided the result: nothing changed
};

// The work text, or when it is blank (no line holds more than white space) the text of the file
// the user opens for the kind; empty when that is blank too.
Text ReadOrOpen(WorkTextHost& host, OpenKind kind);

// The one pattern every data command follows: read or open the input, ask its dialog, the
// clearing step, the converter's lines, the default name.
CommandOutcome RunDataCommand(const CommandRow& row, WorkTextHost& host);

}  // namespace qlx
