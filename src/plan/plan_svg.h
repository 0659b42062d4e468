#pragma once

#include <QByteArray>

#include "plan/plan_drawing.h"

namespace qlx {

// The drawing as an SVG document in UTF-8, its canvas the drawing's size in pixels at 96 dpi.
// The points, the labels, the scale bar and the north arrow are groups of their own.
QByteArray PlanSvg(const PlanDrawing& drawing);

}  // namespace qlx
