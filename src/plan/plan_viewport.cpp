#include "plan/plan_viewport.h"

#include <algorithm>

namespace qlx {

namespace {

constexpr double kMargin = 40;  // pixels around the fitted points, room for their labels
constexpr double kSinglePointSpan = 100;
constexpr double kMinScale = 1e-6;  // pixels per metre: a continent on a few pixels
constexpr double kMaxScale = 1e4;   // a millimetre on ten pixels

}  // namespace

QPointF PlanViewport::ToWorld(const QPointF& screen) const {
  return {centre_.x() + (screen.x() - size_.width() / 2) / scale_,
          centre_.y() - (screen.y() - size_.height() / 2) / scale_};
}

QRectF PlanViewport::VisibleWorld() const {
  const QPointF topLeft = ToWorld({0, 0});
  const QPointF bottomRight = ToWorld({size_.width(), size_.height()});
  return QRectF(QPointF(topLeft.x(), bottomRight.y()), QPointF(bottomRight.x(), topLeft.y()));
}

void PlanViewport::Fit(const QRectF& world) {
  centre_ = world.center();
  const double width = std::max(size_.width() - 2 * kMargin, 1.0);
  const double height = std::max(size_.height() - 2 * kMargin, 1.0);
  const double spanX = world.width() > 0 ? world.width() : kSinglePointSpan;
  const double spanY = world.height() > 0 ? world.height() : kSinglePointSpan;
  scale_ = std::clamp(std::min(width / spanX, height / spanY), kMinScale, kMaxScale);
}

void PlanViewport::ZoomAbout(const QPointF& screen, double factor) {
  const QPointF fixed = ToWorld(screen);
  scale_ = std::clamp(scale_ * factor, kMinScale, kMaxScale);
  const QPointF moved = ToWorld(screen);
  centre_ += fixed - moved;
}

void PlanViewport::PanBy(const QPointF& screenDelta) {
  centre_ += QPointF(-screenDelta.x() / scale_, screenDelta.y() / scale_);
}

}  // namespace qlx
