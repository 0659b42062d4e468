#include "plan/plan_drawing.h"

#include <QHash>
#include <algorithm>
#include <cmath>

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
constexpr double kEdge = 16;           // between the surface's edge and the scale bar or arrow
constexpr std::size_t kHeightCharacters = 5;  // the fewest a height takes: "0.000"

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
        std::max(style.names ? metrics.horizontalAdvance(NameLabel(p.name)) : 0.0,
                 style.heights ? metrics.horizontalAdvance(HeightLabel(p.h)) : 0.0);
    const QRectF box(left, top, width, bottom - top);
    if (!space.IsFree(box)) continue;
    space.Take(box);
    placed.push_back({visible.index[k], box});
  }
  return placed;
}

std::vector<PlanLabel> Labels(const PlanPoints& points, const std::vector<PlacedLabel>& placed,
                              const PlanStyle& style, const QFontMetricsF& metrics) {
  std::vector<PlanLabel> labels;
  labels.reserve(placed.size());
  for (const PlacedLabel& label : placed) {
    const SurveyPoint& p = points.points()[label.index];
    PlanLabel& drawn = labels.emplace_back();
    drawn.ground = label.box;
    QPointF baseline(label.box.left(), label.box.top() + metrics.ascent());
    if (style.names) {
      drawn.lines.push_back({baseline, NameLabel(p.name), Qt::black});
      baseline.ry() += metrics.height();
    }
    if (style.heights) drawn.lines.push_back({baseline, HeightLabel(p.h), kHeightColour});
  }
  return labels;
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

// Half black, half white, with its length above it.
PlanFigure ScaleBar(const PlanViewport& viewport) {
  const double metres = RoundLength(kScaleBarWish / viewport.pixelsPerMetre());
  const double length = metres * viewport.pixelsPerMetre();
  const QPointF start(kEdge, viewport.size().height() - kEdge);
  const QRectF bar(start.x(), start.y() - 5, length, 5);
  const QRectF blackHalf(bar.topLeft(), QSizeF(length / 2, bar.height()));
  return {QStringLiteral("scale-bar"),
          {{QPolygonF(bar), Qt::white}, {QPolygonF(blackHalf), Qt::black}},
          {QPointF(start.x(), bar.top() - 4), LengthText(metres), Qt::black}};
}

// An arrowhead pointing up, its left half black, with an N above it.
PlanFigure NorthArrow(const PlanViewport& viewport, const QFontMetricsF& metrics) {
  const double x = viewport.size().width() - kEdge - 10;
  const double top = kEdge + metrics.height();
  const QString north = QStringLiteral("N");
  return {QStringLiteral("north-arrow"),
          {{QPolygonF({{x, top}, {x - 8, top + 26}, {x, top + 20}}), Qt::black},
           {QPolygonF({{x, top}, {x + 8, top + 26}, {x, top + 20}}), Qt::white}},
          {QPointF(x - metrics.horizontalAdvance(north) / 2, top - 4), north, Qt::black}};
}

bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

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

QString NameLabel(TextView name) {
  QString label = ToQString(name);
  for (qsizetype i = 0; i < label.size(); ++i) {
    const char16_t c = label[i].unicode();
    if (IsHighSurrogate(c) && i + 1 < label.size() && IsLowSurrogate(label[i + 1].unicode())) {
      ++i;
    } else if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF ||
               IsSurrogate(c)) {
      label[i] = QChar::ReplacementCharacter;
    }
  }
  return label;
}

std::vector<PlacedLabel> PlaceLabels(const PlanPoints& points, const PlanViewport& viewport,
                                     const PlanStyle& style, const QFontMetricsF& metrics) {
  return Place(points, VisiblePoints(points, viewport), style, metrics, viewport.size());
}

// A label's width as the sum of its characters' advances, each measured once: shaping every
// label of a large file would take seconds.
QMarginsF LabelRoom(const PlanPoints& points, const PlanStyle& style,
                    const QFontMetricsF& metrics) {
  const int lines = LineCount(style);
  if (lines == 0) return {};
  QHash<char16_t, double> advances;
  const auto width = [&](const QString& label) {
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
    if (style.names) widest = std::max(widest, width(NameLabel(p.name)));
    if (style.heights) widest = std::max(widest, width(HeightLabel(p.h)));
  }
  const double half = lines * metrics.height() / 2;
  return {kPointSize, half, kLabelGap + widest + 1, half};
}

void FitPlan(PlanViewport& viewport, const PlanPoints& points, const PlanStyle& style) {
  viewport.Fit(points.bounds(), LabelRoom(points, style, QFontMetricsF(PlanFont())));
}

PlanDrawing DrawPlan(const PlanPoints& points, const PlanViewport& viewport, const PlanStyle& style,
                     const QFontMetricsF& metrics) {
  PlanDrawing drawing;
  drawing.size = viewport.size();
  drawing.background = Qt::white;
  drawing.dotSize = kPointSize;
  drawing.dotColour = kPointColour;
  Visible visible = VisiblePoints(points, viewport);
  drawing.labels =
      Labels(points, Place(points, visible, style, metrics, viewport.size()), style, metrics);
  drawing.dots = std::move(visible.at);
  drawing.labelGround = kLabelGround;
  drawing.outlineColour = Qt::black;
  drawing.outlineWidth = 1;
  drawing.figures = {ScaleBar(viewport), NorthArrow(viewport, metrics)};
  return drawing;
}

}  // namespace qlx
