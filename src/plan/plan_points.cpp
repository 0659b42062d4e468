#include "plan/plan_points.h"

#include <algorithm>

namespace qlx {

PlanPoints::PlanPoints(std::vector<SurveyPoint> points) : points_(std::move(points)) {
  for (SurveyPoint& p : points_) p.name = DrawnText(p.name);
  if (points_.empty()) return;
  double west = points_[0].y, east = west, south = points_[0].x, north = south;
  for (const SurveyPoint& p : points_) {
    west = std::min(west, p.y);
    east = std::max(east, p.y);
    south = std::min(south, p.x);
    north = std::max(north, p.x);
  }
  bounds_ = QRectF(QPointF(west, south), QPointF(east, north));
}

std::optional<std::size_t> PlanPoints::PointAt(const PlanViewport& viewport, const QPointF& screen,
                                               double radius) const {
  std::optional<std::size_t> nearest;
  double best = radius * radius;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const QPointF d = viewport.ToScreen(points_[i].y, points_[i].x) - screen;
    const double distance = QPointF::dotProduct(d, d);
    if (distance <= best) {
      best = distance;
      nearest = i;
    }
  }
  return nearest;
}

}  // namespace qlx
