#pragma once

#include <QLabel>
#include <QPointer>

class QAction;
class QMenu;

namespace qlx {

// The status bar's message pane: the prompt of the command under the pointer or highlighted in a
// menu (a greyed one too), else a note on the last action until the user's next key or click,
// else "Ready".
class MessagePane : public QLabel {
  Q_OBJECT

 public:
  // Takes over the status tips that reach the window.
  explicit MessagePane(QWidget& window);

  void ShowNote(const QString& note);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowIdle();
  // A menu never highlights a greyed item, so its prompt is shown for the item under the pointer.
  void OnMenuPointer(const QMenu& menu, const QPoint& at);

  QWidget& window_;
  bool noteShown_ = false;
  QPointer<QAction> greyedUnderPointer_;
};

}  // namespace qlx
