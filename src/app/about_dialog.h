#pragma once

#include <QDialog>

namespace qlx {

// "关于 QLX": the program's name, version and purpose.
class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(QWidget* parent);
};

}  // namespace qlx
