#include "app/text_search.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace qlx {

namespace {

QTextDocument::FindFlags Flags(const SearchOptions& options, bool up) {
  QTextDocument::FindFlags flags;
  if (options.matchCase) flags |= QTextDocument::FindCaseSensitively;
  if (options.wholeWord) flags |= QTextDocument::FindWholeWords;
  if (up) flags |= QTextDocument::FindBackward;
  return flags;
}

bool IsMatch(const QTextDocument& document, const QTextCursor& selection,
             const SearchOptions& options) {
  if (!selection.hasSelection()) return false;
  const QTextCursor found =
      document.find(options.what, selection.selectionStart(), Flags(options, false));
  return !found.isNull() && found.selectionStart() == selection.selectionStart() &&
         found.selectionEnd() == selection.selectionEnd();
}

}  // namespace

bool FindNext(QPlainTextEdit& edit, const SearchOptions& options) {
  if (options.what.isEmpty()) return false;
  const QTextDocument& document = *edit.document();
  const auto flags = Flags(options, options.up);
  QTextCursor found = document.find(options.what, edit.textCursor(), flags);
  if (found.isNull()) {
    found = document.find(options.what, options.up ? document.characterCount() - 1 : 0, flags);
  }
  if (found.isNull()) return false;
  edit.setTextCursor(found);
  return true;
}

bool ReplaceNext(QPlainTextEdit& edit, const SearchOptions& options) {
  QTextCursor selection = edit.textCursor();
  if (!options.what.isEmpty() && IsMatch(*edit.document(), selection, options)) {
    selection.insertText(options.with);
    edit.setTextCursor(selection);
  }
  return FindNext(edit, options);
}

int ReplaceAll(QPlainTextEdit& edit, const SearchOptions& options) {
  if (options.what.isEmpty()) return 0;
  QTextDocument& document = *edit.document();
  const auto flags = Flags(options, false);
  QTextCursor block(&document);
  block.beginEditBlock();
  int count = 0;
  for (QTextCursor found = document.find(options.what, 0, flags); !found.isNull();
       found = document.find(options.what, found.position(), flags)) {
    found.insertText(options.with);
    ++count;
  }
  block.endEditBlock();
  return count;
}

}  // namespace qlx
