#include "app/message_pane.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusTipEvent>

namespace qlx {

namespace {

const QString kIdle = QStringLiteral("Ready");

}  // namespace

MessagePane::MessagePane(QWidget& window) : QLabel(kIdle), window_(window) {
  // A note may quote what the user typed; a long prompt must not widen the window.
  setTextFormat(Qt::PlainText);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  window_.installEventFilter(this);
  qApp->installEventFilter(this);
}

void MessagePane::ShowNote(const QString& note) {
  setText(note);
  noteShown_ = true;
}

void MessagePane::ShowIdle() {
  setText(kIdle);
  noteShown_ = false;
}

void MessagePane::OnMenuPointer(const QMenu& menu, const QPoint& at) {
  QAction* action = menu.actionAt(at);
  const bool greyed = action != nullptr && !action->isSeparator() && !action->isEnabled();
  if (greyed) {
    greyedUnderPointer_ = action;
    setText(action->statusTip());
    noteShown_ = false;
  } else if (greyedUnderPointer_) {
    greyedUnderPointer_ = nullptr;
    // An item the menu highlights brings its own prompt.
    if (action == nullptr || action->isSeparator()) ShowIdle();
  }
}

bool MessagePane::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::StatusTip:
      if (watched != &window_) break;
      if (const QString tip = static_cast<QStatusTipEvent*>(event)->tip(); !tip.isEmpty()) {
        setText(tip);
        noteShown_ = false;
      } else if (greyedUnderPointer_) {
        // The menu left its last highlighted item for the greyed one.
        setText(greyedUnderPointer_->statusTip());
      } else {
        ShowIdle();
      }
      return true;
    case QEvent::MouseMove:
      if (const auto* menu = qobject_cast<const QMenu*>(watched)) {
        OnMenuPointer(*menu, static_cast<QMouseEvent*>(event)->position().toPoint());
      }
      break;
    case QEvent::Hide:
      if (greyedUnderPointer_ && qobject_cast<const QMenu*>(watched) != nullptr &&
          greyedUnderPointer_->associatedObjects().contains(watched)) {
        greyedUnderPointer_ = nullptr;
        ShowIdle();
      }
      break;
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
      if (noteShown_) ShowIdle();
      break;
    default:
      break;
  }
  return QLabel::eventFilter(watched, event);
}

}  // namespace qlx
