#pragma once

#include <QPlainTextEdit>

#include "worktext/open_kind.h"
#include "worktext/text_utils.h"

namespace qlx {

// The work text on screen: a plain-text editor whose line ends read back as CR LF.
class WorkTextView : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit WorkTextView(QWidget* parent = nullptr);

  Text ReadAll() const;
  bool IsEmpty() const;

  // The commands' edits are not recorded for undo; the undo history ends with them, since the
  // user's earlier edits no longer fit the text.
  void AppendText(TextView text);
  void ReplaceText(TextView text);
  void ClearText();
  // A loaded or new document: the text, with no undo history and not modified.
  void LoadText(TextView text);

  void PasteSpecial();

  // The kind of file the last command asked for; the open dialog starts on its filter.
  OpenKind openKind() const { return openKind_; }
  void setOpenKind(OpenKind kind) { openKind_ = kind; }

 signals:
  // A file, a new document or a command's result replaced the text.
  void loaded();

 private:
  template <typename Edit>
  void EditWithoutUndo(Edit edit);

  OpenKind openKind_ = OpenKind::None;
};

// The face of the work text: a Chinese sans-serif in 16 pixels, light.
QFont WorkTextFont();

}  // namespace qlx
