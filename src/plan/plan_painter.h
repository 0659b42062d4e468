#pragma once

#include "plan/plan_drawing.h"

class QPainter;

namespace qlx {

// Draws the plan on the painter's surface, which has the viewport's size.
void PaintPlan(QPainter& painter, const PlanPoints& points, const PlanViewport& viewport,
               const PlanStyle& style);

}  // namespace qlx
