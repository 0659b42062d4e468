#pragma once

#include <QDialog>

#include "app/text_search.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace qlx {

// The modeless Find and Replace dialog; the window does the searching on its signals.
class FindReplaceDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FindReplaceDialog(QWidget* parent);

  // Shows the dialog for finding only, or for replacing, with `what` to look for.
  void ShowFor(bool replace, const QString& what);
  SearchOptions options() const;

 signals:
  void findNextRequested();
  void replaceRequested();
  void replaceAllRequested();

 private:
  QLineEdit* what_;
  QLabel* withLabel_;
  QLineEdit* with_;
  QCheckBox* wholeWord_;
  QCheckBox* matchCase_;
  QWidget* direction_;
  QRadioButton* up_;
  QPushButton* replace_;
  QPushButton* replaceAll_;
  bool replacing_ = false;
};

}  // namespace qlx
