#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <vector>

#include "plan/plan_points.h"

class QPainter;

namespace qlx {

struct PlanStyle {
  bool names = true;
  bool heights = false;
};

// The face of the plan's labels: a sans-serif that holds Chinese names.
QFont PlanFont();

// Draws the plan on a surface of the viewport's size: a white ground, the points, their labels
// where they do not cover one another, a scale bar and a north arrow. One drawing for the screen,
// the exported files and qlx plot.
void PaintPlan(QPainter& painter, const PlanPoints& points, const PlanViewport& viewport,
               const PlanStyle& style);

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

}  // namespace qlx
