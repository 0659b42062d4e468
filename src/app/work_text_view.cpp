#include "app/work_text_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>

#include "platform/work_text_io.h"

namespace qlx {

QFont WorkTextFont() {
  QFont font;
  font.setFamilies(
      {QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("Noto Sans Mono CJK SC"),
       QStringLiteral("WenQuanYi Micro Hei Mono"), QStringLiteral("WenQuanYi Micro Hei")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(16);
  font.setWeight(QFont::Light);
  return font;
}

WorkTextView::WorkTextView(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setFont(WorkTextFont());
}

Text WorkTextView::ReadAll() const {
  // The raw text keeps the editor's own line end, so no other character is rewritten.
  const QString raw = document()->toRawText();
  Text text;
  text.reserve(static_cast<std::size_t>(raw.size()) + static_cast<std::size_t>(blockCount()));
  for (const QChar c : raw) {
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
      text += u"\r\n";
    } else {
      text += static_cast<char16_t>(c.unicode());
    }
  }
  return text;
}

bool WorkTextView::IsEmpty() const { return document()->isEmpty(); }

template <typename Edit>
void WorkTextView::EditWithoutUndo(Edit edit) {
  QTextDocument* doc = document();
  doc->setUndoRedoEnabled(false);
  QTextCursor cursor(doc);
  edit(cursor);
  doc->setUndoRedoEnabled(true);
}

void WorkTextView::AppendText(TextView text) {
  if (text.empty()) return;
  EditWithoutUndo([&](QTextCursor& cursor) {
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(ToQString(text));
  });
  moveCursor(QTextCursor::End);
}

void WorkTextView::ReplaceText(TextView text) {
  EditWithoutUndo([&](QTextCursor& cursor) {
    cursor.select(QTextCursor::Document);
    cursor.insertText(ToQString(text));
  });
}

void WorkTextView::ClearText() {
  if (IsEmpty()) return;
  EditWithoutUndo([](QTextCursor& cursor) {
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
  });
  // A command's result takes the place of the text.
  emit loaded();
}

void WorkTextView::LoadText(TextView text) {
  setPlainText(ToQString(text));
  document()->setModified(false);
  emit loaded();
}

void WorkTextView::PasteSpecial() {
  const QString text = QGuiApplication::clipboard()->text();
  if (!text.isEmpty()) insertPlainText(text);
}

}  // namespace qlx
