#pragma once

#include <QWidget>
#include <optional>

#include "plan/plan_painter.h"

namespace qlx {

// The plan of the points on screen: the wheel zooms about the cursor, dragging pans, hovering a
// point shows its values and clicking it reports it.
class PlanView : public QWidget {
  Q_OBJECT

 public:
  explicit PlanView(QWidget* parent = nullptr);

  // New points; the view fits them when it showed none before, when they lie outside it, or when
  // FitNextPoints asked for it.
  void SetPoints(PlanPoints points);
  // The points of a new text: the next SetPoints fits them.
  void FitNextPoints() { fitted_ = false; }
  const PlanPoints& points() const { return points_; }
  const PlanViewport& viewport() const { return viewport_; }
  const PlanStyle& style() const { return style_; }

  void Fit();
  void ShowNames(bool on);
  void ShowHeights(bool on);
  // What hovering the point shows.
  QString Describe(std::size_t index) const;

 signals:
  void pointClicked(std::size_t index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::optional<std::size_t> PointUnder(const QPointF& at) const;

  PlanPoints points_;
  PlanViewport viewport_;
  PlanStyle style_;
  bool fitted_ = false;
  std::optional<QPointF> pressedAt_;
  QPointF lastDragAt_;
  bool dragging_ = false;
};

}  // namespace qlx
