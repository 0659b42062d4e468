#include "app/message_pane.h"

#include <QApplication>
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

bool MessagePane::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::StatusTip:
      if (watched != &window_) break;
      if (const QString tip = static_cast<QStatusTipEvent*>(event)->tip(); tip.isEmpty()) {
        ShowIdle();
      } else {
        setText(tip);
        noteShown_ = false;
      }
      return true;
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
