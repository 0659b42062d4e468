#pragma once

class QFont;
class QPrinter;
class QTextDocument;

namespace qlx {

// Half an inch on every side of the page.
void SetPrintMargins(QPrinter& printer);

// The work text page by page inside the printer's margins, in the view's face at its screen size.
// False when the printer could not be opened.
bool PrintWorkText(const QTextDocument& text, const QFont& font, QPrinter& printer);

}  // namespace qlx
