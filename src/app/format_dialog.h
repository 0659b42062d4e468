#pragma once

#include <QDialog>
#include <QString>

#include "worktext/text_utils.h"

class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;

namespace qlx {

// The custom format designer: the user builds the template by double-clicking data items and
// symbols; OK stores it for every later conversion.
class CDlgFormat : public QDialog {
  Q_OBJECT

 public:
  explicit CDlgFormat(QWidget* parent = nullptr);

  // 1 raw observations, 2 coordinates; set before the dialog is shown.
  int m_nFormatKind = 0;
  // The template; after OK, what the caller converts with.
  QString m_strFormat;

  QListWidget* elementList() const { return elements_; }
  QListWidget* separatorList() const { return separators_; }
  QPlainTextEdit* formatEdit() const { return edit_; }

  int exec() override;
  void accept() override;

 private:
  void OnInitDialog();
  // Takes the typed text, then appends what a double-click on the item adds.
  bool AppendListItem(const QListWidget* list, const QListWidgetItem* item,
                      void (*append)(Text&, TextView));
  void OnElementDoubleClicked(QListWidgetItem* item);
  void OnSeparatorDoubleClicked(QListWidgetItem* item);
  void OnClear();
  void TakeEditText();
  void ShowFormat();
  bool eventFilter(QObject* watched, QEvent* event) override;

  QListWidget* elements_;
  QListWidget* separators_;
  QPlainTextEdit* edit_;
};

}  // namespace qlx
