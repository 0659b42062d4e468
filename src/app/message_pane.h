#pragma once

#include <QLabel>

namespace qlx {

// The status bar's message pane: the prompt of the command under the pointer or highlighted in a
// menu, else a note on the last action until the user's next key or click, else "Ready".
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

  QWidget& window_;
  bool noteShown_ = false;
};

}  // namespace qlx
