#include "app/format_dialog.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "formats/format_template.h"
#include "platform/settings_store.h"
#include "platform/work_text_io.h"
#include "worktext/line_ends.h"

namespace qlx {

namespace {

const QString kResourceCaption = QStringLiteral("原始观测数据格式设置");

QGroupBox* Group(const QString& title, QWidget* content) {
  auto* group = new QGroupBox(title);
  (new QVBoxLayout(group))->addWidget(content);
  return group;
}

// The six hint cells, read row by row.
QGroupBox* HelpGroup() {
  auto* group = new QGroupBox(QStringLiteral("帮助"));
  auto* cells = new QVBoxLayout(group);
  for (const char16_t* hint : {u"请　双", u"击　所", u"需　要", u"的　数", u"据　和", u"符　号"}) {
    auto* label = new QLabel(QString::fromUtf16(hint));
    label->setAlignment(Qt::AlignCenter);
    cells->addWidget(label);
  }
  return group;
}

// Sizes a list to show each of the texts whole and the given number of rows, in the font it is
// drawn with, so that no scroll bar is ever needed.
void FitToTexts(QListWidget* list, const QStringList& texts, int rows) {
  list->addItems(texts);
  int rowHeight = 0;
  for (int i = 0; i < list->count(); ++i) rowHeight = std::max(rowHeight, list->sizeHintForRow(i));
  const int frame = 2 * list->frameWidth();
  list->setFixedSize(list->sizeHintForColumn(0) + frame, rowHeight * rows + frame);
  list->clear();
}

QStringList Texts(std::span<const TextView> items) {
  QStringList texts;
  for (TextView item : items) texts << ToQString(item);
  return texts;
}

std::optional<FormatMode> ModeOf(int kind) {
  if (kind == static_cast<int>(FormatMode::RawObservations)) return FormatMode::RawObservations;
  if (kind == static_cast<int>(FormatMode::Coordinates)) return FormatMode::Coordinates;
  return std::nullopt;
}

}  // namespace

CDlgFormat::CDlgFormat(QWidget* parent)
    : QDialog(parent),
      elements_(new QListWidget),
      separators_(new QListWidget),
      edit_(new QPlainTextEdit) {
  setWindowTitle(kResourceCaption);
  // Fixed in size: the title, the close button and nothing else, whatever the window system
  // gives a dialog by default.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

  auto* ok = new QPushButton(QStringLiteral("确定"));
  auto* cancel = new QPushButton(QStringLiteral("取消"));
  auto* clear = new QPushButton(QStringLiteral("清空"));
  ok->setDefault(true);
  auto* lists = new QHBoxLayout;
  lists->addWidget(Group(QStringLiteral("所有数据"), elements_));
  lists->addWidget(Group(QStringLiteral("符号"), separators_));
  lists->addWidget(HelpGroup());
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(clear);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addLayout(lists);
  layout->addWidget(Group(QStringLiteral("生成的格式"), edit_));
  layout->addLayout(buttons);

  // Measured once the widgets have the fonts they are drawn with; one size serves both modes.
  const QStringList rawTexts = Texts(ElementItems(FormatMode::RawObservations));
  const QStringList coordinateTexts = Texts(ElementItems(FormatMode::Coordinates));
  const QStringList separatorTexts = Texts(SeparatorItems());
  const int rows = std::max({rawTexts.size(), coordinateTexts.size(), separatorTexts.size()});
  FitToTexts(elements_, rawTexts + coordinateTexts, rows);
  FitToTexts(separators_, separatorTexts, rows);
  const int templateLines = 4;
  edit_->setFixedHeight(templateLines * edit_->fontMetrics().lineSpacing() +
                        2 * qRound(edit_->document()->documentMargin()) + 2 * edit_->frameWidth());
  edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit_->installEventFilter(this);
  // The template box takes the focus, so that no list item looks chosen before a click.
  edit_->setFocus();

  connect(ok, &QPushButton::clicked, this, &CDlgFormat::accept);
  connect(cancel, &QPushButton::clicked, this, &CDlgFormat::reject);
  connect(clear, &QPushButton::clicked, this, &CDlgFormat::OnClear);
  connect(elements_, &QListWidget::itemDoubleClicked, this, &CDlgFormat::OnElementDoubleClicked);
  connect(separators_, &QListWidget::itemDoubleClicked, this,
          &CDlgFormat::OnSeparatorDoubleClicked);
}

int CDlgFormat::exec() {
  OnInitDialog();
  return QDialog::exec();
}

void CDlgFormat::OnInitDialog() {
  m_strFormat = ToQString(ReadStoredTemplate());
  ShowFormat();
  separators_->clear();
  for (TextView item : SeparatorItems()) separators_->addItem(ToQString(item));
  elements_->clear();
  if (const auto mode = ModeOf(m_nFormatKind)) {
    for (TextView item : ElementItems(*mode)) elements_->addItem(ToQString(item));
    setWindowTitle(ToQString(FormatCaption(*mode)));
  } else {
    setWindowTitle(kResourceCaption);
  }
}

void CDlgFormat::TakeEditText() {
  // The edit box shows line ends as LF; the template keeps the CR LF it was given.
  m_strFormat = ToQString(WithCrLf(ToText(edit_->toPlainText())));
}

void CDlgFormat::ShowFormat() { edit_->setPlainText(m_strFormat); }

bool CDlgFormat::AppendListItem(const QListWidget* list, const QListWidgetItem* item,
                                void (*append)(Text&, TextView)) {
  TakeEditText();
  if (list->count() == 0 || item == nullptr) return false;
  Text format = ToText(m_strFormat);
  append(format, ToText(item->text()));
  m_strFormat = ToQString(format);
  ShowFormat();
  return true;
}

void CDlgFormat::OnElementDoubleClicked(QListWidgetItem* item) {
  AppendListItem(elements_, item, &AppendElementItem);
}

void CDlgFormat::OnSeparatorDoubleClicked(QListWidgetItem* item) {
  if (!AppendListItem(separators_, item, &AppendSeparatorItem)) return;
  edit_->setFocus();
  edit_->moveCursor(QTextCursor::End);
}

void CDlgFormat::OnClear() {
  m_strFormat.clear();
  ShowFormat();
}

void CDlgFormat::accept() {
  TakeEditText();
  WriteStoredTemplate(ToText(m_strFormat));
  QDialog::accept();
}

// Enter in the template box presses OK rather than starting a new line.
bool CDlgFormat::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      accept();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace qlx
