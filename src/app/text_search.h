#pragma once

#include <QString>

class QPlainTextEdit;

namespace qlx {

struct SearchOptions {
  QString what;
  QString with;
  bool matchCase = false;
  bool wholeWord = false;
  bool up = false;
};

// Selects the next match after the selection (before it, going up), going round the end of the
// text once. False when the text has no match.
bool FindNext(QPlainTextEdit& edit, const SearchOptions& options);
// Replaces the selection when it is a match, then selects the next one.
bool ReplaceNext(QPlainTextEdit& edit, const SearchOptions& options);
// Replaces every match as one edit for undo; returns how many.
int ReplaceAll(QPlainTextEdit& edit, const SearchOptions& options);

}  // namespace qlx
