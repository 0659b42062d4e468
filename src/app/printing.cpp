#include "app/printing.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <memory>

namespace qlx {

namespace {

constexpr double kScreenDpi = 96.0;

// Pixels mean the printer's own tiny dots there: print the size the text has on screen.
QFont PrintFont(QFont font) {
  if (font.pixelSize() > 0) font.setPointSizeF(font.pixelSize() * 72.0 / kScreenDpi);
  return font;
}

}  // namespace

void SetPrintMargins(QPrinter& printer) {
  printer.setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
}

bool PrintWorkText(const QTextDocument& text, const QFont& font, QPrinter& printer) {
  const std::unique_ptr<QTextDocument> pages(text.clone());
  pages->setDefaultFont(PrintFont(font));
  pages->setDocumentMargin(0);
  pages->documentLayout()->setPaintDevice(&printer);
  // The painter's origin is the corner of the area inside the margins.
  const QRectF body = printer.pageRect(QPrinter::DevicePixel);
  pages->setPageSize(body.size());

  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const int count = pages->pageCount();
  for (int i = 0; i < count; ++i) {
    if (i > 0) printer.newPage();
    const qreal top = i * body.height();
    painter.save();
    painter.translate(0, -top);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, top, body.width(), body.height());
    pages->documentLayout()->draw(&painter, context);
    painter.restore();
  }
  return painter.end();
}

}  // namespace qlx
