#include "plan/plan_painter.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/work_text_io.h"

namespace qlx {

namespace {

const QColor kPointColour(200, 30, 30);
const QColor kHeightColour(20, 70, 170);
const QColor kLabelGround(255, 255, 255, 200);
constexpr double kPointSize = 4;
constexpr double kLabelGap = 4;        // between a point and its label
constexpr double kCell = 4;            // pixels of one cell of the label space
constexpr double kScaleBarWish = 120;  // pixels the scale bar aims at
constexpr double kEdge = 16;
constexpr std::size_t kHeightCharacters =
    5;  // the fewest a height takes: "0.000"           // between the surface's edge and the scale
        // bar or arrow

// The places that labels already cover, in cells of a few pixels, so that a new label is tested
// against the handful of cells under it rather than against every label drawn.
class LabelSpace {
 public:
  explicit LabelSpace(const QSizeF& size)
      : columns_(static_cast<int>(std::ceil(size.width() / kCell)) + 1),
        rows_(static_cast<int>(std::ceil(size.height() / kCell)) + 1),
        taken_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)) {}

  bool IsFreeAt(const QPointF& p) const {
    const int column = Column(p.x());
    const int row = Row(p.y());
    return !taken_[Index(column, row)];
  }

  bool IsFree(const QRectF& r) const {
    bool free = true;
    Visit(r, [&](std::size_t i) { free = free && !taken_[i]; });
    return free;
  }

  void Take(const QRectF& r) {
    Visit(r, [&](std::size_t i) { taken_[i] = true; });
  }

 private:
  int Column(double x) const { return std::clamp(static_cast<int>(x / kCell), 0, columns_ - 1); }
  int Row(double y) const { return std::clamp(static_cast<int>(y / kCell), 0, rows_ - 1); }
  std::size_t Index(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column);
  }

  template <typename OnCell>
  void Visit(const QRectF& r, OnCell onCell) const {
    for (int row = Row(r.top()); row <= Row(r.bottom()); ++row) {
      for (int column = Column(r.left()); column <= Column(r.right()); ++column) {
        onCell(Index(column, row));
      }
    }
  }

  int columns_;
  int rows_;
  std::vector<bool> taken_;
};

// The points on the surface, with where they land.
struct Visible {
  std::vector<std::size_t> index;
  std::vector<QPointF> at;
};

Visible VisiblePoints(const PlanPoints& points, const PlanViewport& viewport) {
  Visible visible;
  const QRectF surface = QRectF(QPointF(0, 0), viewport.size())
                             .adjusted(-kPointSize, -kPointSize, kPointSize, kPointSize);
  for (std::size_t i = 0; i < points.points().size(); ++i) {
    const SurveyPoint& p = points.points()[i];
    const QPointF screen = viewport.ToScreen(p.y, p.x);
    if (!surface.contains(screen)) continue;
    visible.index.push_back(i);
    visible.at.push_back(screen);
  }
  return visible;
}

// Round dots. On a pixel surface each is a copy of one dot drawn once, since stroking 100,000
// antialiased round points one by one takes seconds; drawings for SVG and PDF keep true dots.
void PaintPoints(QPainter& painter, const std::vector<QPointF>& at) {
  const QPen pen(kPointColour, kPointSize, Qt::SolidLine, Qt::RoundCap);
  if (painter.paintEngine()->type() != QPaintEngine::Raster) {
    painter.setPen(pen);
    painter.drawPoints(at.data(), static_cast<int>(at.size()));
    return;
  }
  const int side = static_cast<int>(kPointSize) + 2;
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

int LineCount(const PlanStyle& style) { return (style.names ? 1 : 0) + (style.heights ? 1 : 0); }

std::vector<PlacedLabel> Place(const PlanPoints& points, const Visible& visible,
                               const PlanStyle& style, const QFontMetricsF& metrics,
                               const QSizeF& size) {
  std::vector<PlacedLabel> placed;
  const int lines = LineCount(style);
  if (lines == 0) return placed;
  const double line = metrics.height();
  const double narrowestCharacter = metrics.horizontalAdvance(QLatin1Char('1')) / 2;
  LabelSpace space(size);
  for (std::size_t k = 0; k < visible.index.size(); ++k) {
    const SurveyPoint& p = points.points()[visible.index[k]];
    const double left = visible.at[k].x() + kLabelGap;
    const double top = visible.at[k].y() - lines * line / 2;
    const double bottom = top + lines * line;
    // Most labels of a crowded plan fail here, on the narrowest box their characters could
    // fill, before any text is measured.
    const std::size_t characters =
        std::max(style.names ? p.name.size() : 0, style.heights ? kHeightCharacters : 0);
    const QRectF narrowest(left, top, characters * narrowestCharacter, bottom - top);
    if (!space.IsFreeAt({left + 1, top + 1}) || !space.IsFree(narrowest)) continue;
    const double width =
        std::max(style.names ? metrics.horizontalAdvance(ToQString(p.name)) : 0.0,
                 style.heights ? metrics.horizontalAdvance(HeightLabel(p.h)) : 0.0);
    const QRectF box(left, top, width, bottom - top);
    if (!space.IsFree(box)) continue;
    space.Take(box);
    placed.push_back({visible.index[k], box});
  }
  return placed;
}

void PaintLabels(QPainter& painter, const PlanPoints& points,
                 const std::vector<PlacedLabel>& labels, const PlanStyle& style,
                 const QFontMetricsF& metrics) {
  for (const PlacedLabel& label : labels) {
    const SurveyPoint& p = points.points()[label.index];
    // A light ground keeps the label legible over a crowd of points.
    painter.fillRect(label.box, kLabelGround);
    double baseline = label.box.top() + metrics.ascent();
    if (style.names) {
      painter.setPen(Qt::black);
      painter.drawText(QPointF(label.box.left(), baseline), ToQString(p.name));
      baseline += metrics.height();
    }
    if (style.heights) {
      painter.setPen(kHeightColour);
      painter.drawText(QPointF(label.box.left(), baseline), HeightLabel(p.h));
    }
  }
}

// 1, 2 or 5 times a power of ten, at most `metres`.
double RoundLength(double metres) {
  const double power = std::pow(10.0, std::floor(std::log10(metres)));
  for (const double step : {5.0, 2.0, 1.0}) {
    if (step * power <= metres) return step * power;
  }
  return power;
}

QString LengthText(double metres) {
  if (metres >= 1000) return QStringLiteral("%1 km").arg(metres / 1000);
  return QStringLiteral("%1 m").arg(metres);
}

void PaintScaleBar(QPainter& painter, const PlanViewport& viewport) {
  const double metres = RoundLength(kScaleBarWish / viewport.pixelsPerMetre());
  const double length = metres * viewport.pixelsPerMetre();
  const QPointF start(kEdge, viewport.size().height() - kEdge);
  const QRectF bar(start.x(), start.y() - 5, length, 5);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  painter.drawRect(bar);
  painter.setBrush(Qt::black);
  painter.drawRect(QRectF(bar.topLeft(), QSizeF(length / 2, bar.height())));
  painter.drawText(QPointF(start.x(), bar.top() - 4), LengthText(metres));
}

void PaintNorthArrow(QPainter& painter, const PlanViewport& viewport) {
  const double x = viewport.size().width() - kEdge - 10;
  const double top = kEdge + QFontMetricsF(painter.font(), painter.device()).height();
  QPainterPath left;
  left.moveTo(x, top);
  left.lineTo(x - 8, top + 26);
  left.lineTo(x, top + 20);
  left.closeSubpath();
  QPainterPath right;
  right.moveTo(x, top);
  right.lineTo(x + 8, top + 26);
  right.lineTo(x, top + 20);
  right.closeSubpath();
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::black);
  painter.drawPath(left);
  painter.setBrush(Qt::white);
  painter.drawPath(right);
  const QString north = QStringLiteral("N");
  const double width = QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(north);
  painter.drawText(QPointF(x - width / 2, top - 4), north);
}

}  // namespace

QFont PlanFont() {
  QFont font;
  font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                    QStringLiteral("Microsoft YaHei"), QStringLiteral("SimHei")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(12);
  return font;
}

QString HeightLabel(double height) { return QString::number(height, 'f', 3); }

// A label's width as the sum of its characters' advances, each measured once: shaping every
// label of a large file would take seconds.
QMarginsF LabelRoom(const PlanPoints& points, const PlanStyle& style,
                    const QFontMetricsF& metrics) {
  const int lines = LineCount(style);
  if (lines == 0) return {};
  QHash<char16_t, double> advances;
  const auto width = [&](QStringView label) {
    double sum = 0;
    for (const QChar c : label) {
      auto at = advances.find(c.unicode());
      if (at == advances.end()) at = advances.insert(c.unicode(), metrics.horizontalAdvance(c));
      sum += *at;
    }
    return sum;
  };
  double widest = 0;
  for (const SurveyPoint& p : points.points()) {
    if (style.names) widest = std::max(widest, width(QStringView(p.name)));
    if (style.heights) widest = std::max(widest, width(HeightLabel(p.h)));
  }
  const double half = lines * metrics.height() / 2;
  return {kPointSize, half, kLabelGap + widest + 1, half};
}

void FitPlan(PlanViewport& viewport, const PlanPoints& points, const PlanStyle& style) {
  viewport.Fit(points.bounds(), LabelRoom(points, style, QFontMetricsF(PlanFont())));
}

std::vector<PlacedLabel> PlaceLabels(const PlanPoints& points, const PlanViewport& viewport,
                                     const PlanStyle& style, const QFontMetricsF& metrics) {
  return Place(points, VisiblePoints(points, viewport), style, metrics, viewport.size());
}

void PaintPlan(QPainter& painter, const PlanPoints& points, const PlanViewport& viewport,
               const PlanStyle& style) {
  painter.fillRect(QRectF(QPointF(0, 0), viewport.size()), Qt::white);
  painter.setFont(PlanFont());
  const QFontMetricsF metrics(painter.font(), painter.device());
  const Visible visible = VisiblePoints(points, viewport);
  PaintPoints(painter, visible.at);
  PaintLabels(painter, points, Place(points, visible, style, metrics, viewport.size()), style,
              metrics);
  PaintScaleBar(painter, viewport);
  PaintNorthArrow(painter, viewport);
}

}  // namespace qlx
