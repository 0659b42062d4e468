#include "app/plan_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "platform/work_text_io.h"

namespace qlx {

namespace {

constexpr double kPickRadius = 6;      // pixels around a point that still hit it
constexpr double kDragStart = 4;       // pixels a press moves before it is a drag, not a click
constexpr double kZoomPerStep = 1.25;  // one notch of the wheel

}  // namespace

PlanView::PlanView(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setMinimumSize(200, 200);
  setCursor(Qt::CrossCursor);
  // The whole surface is painted each time; nothing behind it needs drawing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlanView::SetPoints(PlanPoints points) {
  points_ = std::move(points);
  if (!fitted_ || !viewport_.VisibleWorld().intersects(points_.bounds().adjusted(-1, -1, 1, 1))) {
    Fit();
  }
  update();
}

void PlanView::Fit() {
  viewport_.SetSize(size());
  if (!points_.empty()) {
    FitPlan(viewport_, points_, style_);
    fitted_ = true;
  }
  update();
}

void PlanView::ShowNames(bool on) {
  style_.names = on;
  update();
}

void PlanView::ShowHeights(bool on) {
  style_.heights = on;
  update();
}

QString PlanView::Describe(std::size_t index) const {
  const SurveyPoint& p = points_.points()[index];
  QString text = ToQString(p.name);
  if (!p.code.empty()) text += QStringLiteral("  (%1)").arg(ToQString(p.code));
  text += QStringLiteral("\nX %1\nY %2\nH %3\n第 %4 行")
              .arg(QString::number(p.x, 'f', 3), QString::number(p.y, 'f', 3), HeightLabel(p.h))
              .arg(p.line);
  return text;
}

void PlanView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  PaintPlan(painter, points_, viewport_, style_);
}

void PlanView::resizeEvent(QResizeEvent*) {
  viewport_.SetSize(size());
  if (!fitted_) Fit();
}

void PlanView::wheelEvent(QWheelEvent* event) {
  const double steps = event->angleDelta().y() / 120.0;
  viewport_.ZoomAbout(event->position(), std::pow(kZoomPerStep, steps));
  update();
  event->accept();
}

void PlanView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressedAt_ = event->position();
  lastDragAt_ = event->position();
  dragging_ = false;
}

void PlanView::mouseMoveEvent(QMouseEvent* event) {
  if (pressedAt_ && (event->buttons() & Qt::LeftButton)) {
    const QPointF moved = event->position() - *pressedAt_;
    dragging_ = dragging_ || std::hypot(moved.x(), moved.y()) >= kDragStart;
    if (dragging_) {
      viewport_.PanBy(event->position() - lastDragAt_);
      lastDragAt_ = event->position();
      update();
    }
    return;
  }
  if (const auto index = PointUnder(event->position())) {
    QToolTip::showText(event->globalPosition().toPoint(), Describe(*index), this);
  } else {
    QToolTip::hideText();
  }
}

void PlanView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressedAt_) return;
  if (!dragging_) {
    if (const auto index = PointUnder(*pressedAt_)) emit pointClicked(*index);
  }
  pressedAt_.reset();
  dragging_ = false;
}

std::optional<std::size_t> PlanView::PointUnder(const QPointF& at) const {
  return points_.PointAt(viewport_, at, kPickRadius);
}

}  // namespace qlx
