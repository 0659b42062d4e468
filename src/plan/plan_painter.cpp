#include "plan/plan_painter.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

namespace qlx {

namespace {

// Round dots. On a pixel surface each is a copy of one dot drawn once, since stroking 100,000
// antialiased round points one by one takes seconds; drawings for PDF keep true dots.
void PaintDots(QPainter& painter, const PlanDrawing& drawing) {
  const QPen pen(drawing.dotColour, drawing.dotSize, Qt::SolidLine, Qt::RoundCap);
  const std::vector<QPointF>& at = drawing.dots;
  if (painter.paintEngine()->type() != QPaintEngine::Raster) {
    painter.setPen(pen);
    painter.drawPoints(at.data(), static_cast<int>(at.size()));
    return;
  }
  const int side = static_cast<int>(drawing.dotSize) + 2;
  QImage dot(side, side, QImage::Format_ARGB32_Premultiplied);
  dot.fill(Qt::transparent);
  {
    QPainter dotPainter(&dot);
    dotPainter.setRenderHint(QPainter::Antialiasing);
    dotPainter.setPen(pen);
    dotPainter.drawPoint(QPointF(side / 2.0, side / 2.0));
  }
  const QPointF centre(side / 2.0, side / 2.0);
  for (const QPointF& p : at) painter.drawImage(p - centre, dot);
}

void PaintText(QPainter& painter, const PlanText& text) {
  painter.setPen(text.colour);
  painter.drawText(text.at, text.text);
}

}  // namespace

void PaintPlan(QPainter& painter, const PlanPoints& points, const PlanViewport& viewport,
               const PlanStyle& style) {
  painter.setFont(PlanFont());
  const PlanDrawing drawing =
      DrawPlan(points, viewport, style, QFontMetricsF(painter.font(), painter.device()));
  painter.fillRect(QRectF(QPointF(0, 0), drawing.size), drawing.background);
  PaintDots(painter, drawing);
  for (const PlanLabel& label : drawing.labels) {
    painter.fillRect(label.ground, drawing.labelGround);
    for (const PlanText& line : label.lines) PaintText(painter, line);
  }
  for (const PlanFigure& figure : drawing.figures) {
    for (const PlanShape& shape : figure.shapes) {
      painter.setPen(QPen(drawing.outlineColour, drawing.outlineWidth));
      painter.setBrush(shape.fill);
      painter.drawPolygon(shape.outline);
    }
    PaintText(painter, figure.text);
  }
}

}  // namespace qlx
