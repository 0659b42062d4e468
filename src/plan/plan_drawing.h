#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPolygonF>
#include <QString>
#include <vector>

#include "plan/plan_points.h"

namespace qlx {

struct PlanStyle {
  bool names = true;
  bool heights = false;
};

// The face of the plan's labels: a sans-serif that holds Chinese names.
QFont PlanFont();

// One line of text, from the left end of its baseline.
struct PlanText {
  QPointF at;
  QString text;
  QColor colour;
};

// A closed outline, filled and stroked with the drawing's outline.
struct PlanShape {
  QPolygonF outline;
  QColor fill;
};

// A piece of the plan's furniture, drawn over the points: the scale bar or the north arrow.
struct PlanFigure {
  QString name;
  std::vector<PlanShape> shapes;
  PlanText text;
};

struct PlanLabel {
  QRectF ground;  // a light box that keeps the label legible over a crowd of points
  std::vector<PlanText> lines;
};

// The plan of the points as shapes on a surface of the viewport's size: a white ground, the
// points as round dots, their labels where they do not cover one another, a scale bar and a north
// arrow. One drawing for the screen, the exported files and qlx plot.
struct PlanDrawing {
  QSizeF size;
  QColor background;
  double dotSize = 0;  // across each dot
  QColor dotColour;
  std::vector<QPointF> dots;
  QColor labelGround;
  std::vector<PlanLabel> labels;
  QColor outlineColour;
  double outlineWidth = 0;
  std::vector<PlanFigure> figures;
};

PlanDrawing DrawPlan(const PlanPoints& points, const PlanViewport& viewport, const PlanStyle& style,
                     const QFontMetricsF& metrics);

struct PlacedLabel {
  std::size_t index;  // of the point
  QRectF box;         // on the surface
};

// The labels that fit beside their points without covering one another, in the order of the
// points: in a crowd the first point keeps its label, and the others go without.
std::vector<PlacedLabel> PlaceLabels(const PlanPoints& points, const PlanViewport& viewport,
                                     const PlanStyle& style, const QFontMetricsF& metrics);

// The room the labels take beyond the points: to the right the widest label, above and below
// half a label's height.
QMarginsF LabelRoom(const PlanPoints& points, const PlanStyle& style, const QFontMetricsF& metrics);

// Fits all points on the viewport's surface with room for their labels at the edges.
void FitPlan(PlanViewport& viewport, const PlanPoints& points, const PlanStyle& style);

// A height as the plan writes it: metres with three decimals.
QString HeightLabel(double height);

// A name as the plan writes it: each character that no SVG file can hold (a control character
// other than tab, LF and CR, U+FFFE, U+FFFF, half of a surrogate pair) is shown as U+FFFD, in
// every format alike.
QString NameLabel(TextView name);

}  // namespace qlx
