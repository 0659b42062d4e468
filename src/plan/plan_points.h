#pragma once

#include <QRectF>
#include <optional>
#include <vector>

#include "plan/plan_viewport.h"
#include "records/point_reader.h"

namespace qlx {

// The points a plan shows, their names as a drawing shows them, with the world rectangle (east,
// north) that holds them all.
class PlanPoints {
 public:
  PlanPoints() = default;
  explicit PlanPoints(std::vector<SurveyPoint> points);

  const std::vector<SurveyPoint>& points() const { return points_; }
  bool empty() const { return points_.empty(); }
  QRectF bounds() const { return bounds_; }

  // The point drawn nearest to `screen`, within `radius` pixels.
  std::optional<std::size_t> PointAt(const PlanViewport& viewport, const QPointF& screen,
                                     double radius) const;

 private:
  std::vector<SurveyPoint> points_;
  QRectF bounds_;
};

}  // namespace qlx
