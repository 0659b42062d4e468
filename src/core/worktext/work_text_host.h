#pragma once

#include <memory>
#include <optional>

#include "worktext/open_kind.h"
#include "worktext/text_utils.h"

namespace qlx {

enum class FormatMode : int { RawObservations = 1, Coordinates = 2 };

struct Message {
  Text text;
  Text caption;
};

// A result that replaces the whole work text. It takes the text in pieces with CR LF line ends as
// the command builds it, and takes effect only on Commit: a command given up half way changes
// nothing.
class WholeResult {
 public:
  virtual ~WholeResult() = default;
  virtual void Append(TextView crLfPiece) = 0;
  virtual void Commit() = 0;
};

// What a data command needs of the place the work text lives: the window's view, or the command
// line's input and output.
class WorkTextHost {
 public:
  virtual ~WorkTextHost() = default;

  // The whole work text with CR LF line ends.
  virtual Text ReadAll() = 0;
  // Notes the kind and runs File Open; the loaded text is then what ReadAll returns.
  virtual void OpenFile(OpenKind kind) = 0;
  // File New. False when the user cancelled the save question: nothing changed.
  virtual bool NewDocument() = 0;
  virtual void Clear() = 0;
  // Text at the end of the work text; its line ends are already CR LF.
  virtual void Append(TextView text) = 0;
  virtual void ReplaceAll(TextView text) = 0;
  // Where a result that replaces the whole text goes. By default it is gathered, and its Commit
  // clears the text and replaces it in one step.
  virtual std::unique_ptr<WholeResult> BeginWholeResult();
  virtual void SetPathName(TextView defaultName) = 0;
  // The document has no file: its first save asks for a name.
  virtual void ClearPathName() = 0;

  // The custom format template confirmed in the designer; nothing when cancelled.
  virtual std::optional<Text> AskFormatTemplate(FormatMode mode) = 0;
  // The text of the control-point file the user chose; nothing when cancelled or unreadable
  // (the host has said why).
  virtual std::optional<Text> AskControlPointFile() = 0;

  virtual void ShowMessage(const Message& message) = 0;

  // Whether what Clear and Append did is undone when the command then fails: true where the
  // result takes effect only once it is whole, as the command line's output file does.
  virtual bool UndoesFailedResult() { return false; }
};

}  // namespace qlx
