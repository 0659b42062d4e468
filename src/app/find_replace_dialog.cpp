#include "app/find_replace_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qlx {

FindReplaceDialog::FindReplaceDialog(QWidget* parent) : QDialog(parent) {
  auto* whatLabel = new QLabel(QStringLiteral("查找内容(&N):"));
  what_ = new QLineEdit;
  what_->setObjectName(QStringLiteral("findWhat"));
  whatLabel->setBuddy(what_);
  withLabel_ = new QLabel(QStringLiteral("替换为(&P):"));
  with_ = new QLineEdit;
  with_->setObjectName(QStringLiteral("replaceWith"));
  withLabel_->setBuddy(with_);
  wholeWord_ = new QCheckBox(QStringLiteral("全字匹配(&W)"));
  wholeWord_->setObjectName(QStringLiteral("wholeWord"));
  matchCase_ = new QCheckBox(QStringLiteral("区分大小写(&C)"));
  matchCase_->setObjectName(QStringLiteral("matchCase"));

  auto* directionBox = new QGroupBox(QStringLiteral("方向"));
  up_ = new QRadioButton(QStringLiteral("向上(&U)"));
  up_->setObjectName(QStringLiteral("up"));
  auto* down = new QRadioButton(QStringLiteral("向下(&D)"));
  down->setChecked(true);
  auto* directionLayout = new QHBoxLayout(directionBox);
  directionLayout->addWidget(up_);
  directionLayout->addWidget(down);
  direction_ = directionBox;

  auto* findNext = new QPushButton(QStringLiteral("查找下一个(&F)"));
  findNext->setObjectName(QStringLiteral("findNext"));
  findNext->setDefault(true);
  replace_ = new QPushButton(QStringLiteral("替换(&R)"));
  replace_->setObjectName(QStringLiteral("replace"));
  replaceAll_ = new QPushButton(QStringLiteral("全部替换(&A)"));
  replaceAll_->setObjectName(QStringLiteral("replaceAll"));
  auto* cancel = new QPushButton(QStringLiteral("取消"));

  auto* fields = new QGridLayout;
  fields->addWidget(whatLabel, 0, 0);
  fields->addWidget(what_, 0, 1);
  fields->addWidget(withLabel_, 1, 0);
  fields->addWidget(with_, 1, 1);
  auto* left = new QVBoxLayout;
  left->addLayout(fields);
  left->addWidget(wholeWord_);
  left->addWidget(matchCase_);
  left->addWidget(directionBox);
  left->addStretch();
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {findNext, replace_, replaceAll_, cancel}) buttons->addWidget(button);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(buttons);

  connect(findNext, &QPushButton::clicked, this, &FindReplaceDialog::findNextRequested);
  connect(replace_, &QPushButton::clicked, this, &FindReplaceDialog::replaceRequested);
  connect(replaceAll_, &QPushButton::clicked, this, &FindReplaceDialog::replaceAllRequested);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto enableButtons = [this, findNext] {
    const bool any = !what_->text().isEmpty();
    for (QPushButton* button : {findNext, replace_, replaceAll_}) button->setEnabled(any);
  };
  connect(what_, &QLineEdit::textChanged, this, enableButtons);
  enableButtons();
}

void FindReplaceDialog::ShowFor(bool replace, const QString& what) {
  setWindowTitle(replace ? QStringLiteral("替换") : QStringLiteral("查找"));
  for (QWidget* widget : {static_cast<QWidget*>(withLabel_), static_cast<QWidget*>(with_),
                          static_cast<QWidget*>(replace_), static_cast<QWidget*>(replaceAll_)}) {
    widget->setVisible(replace);
  }
  direction_->setVisible(!replace);
  replacing_ = replace;
  if (!what.isEmpty()) what_->setText(what);
  adjustSize();
  show();
  raise();
  activateWindow();
  what_->setFocus();
  what_->selectAll();
}

SearchOptions FindReplaceDialog::options() const {
  SearchOptions options;
  options.what = what_->text();
  options.with = with_->text();
  options.matchCase = matchCase_->isChecked();
  options.wholeWord = wholeWord_->isChecked();
  // Replacing always goes down the text.
  options.up = !replacing_ && up_->isChecked();
  return options;
}

}  // namespace qlx
