#include "app/format_dialog.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "formats/format_template.h"
#include "platform/settings_store.h"
#include "platform/work_text_io.h"
#include "worktext/line_ends.h"

namespace qlx {

namespace {

const QString kResourceCaption = QStringLiteral("原始观测数据格式设置");

// Places a control in dialog units, as the dialog was laid out, scaled by the font in use.
class DialogUnits {
 public:
  explicit DialogUnits(const QWidget* dialog) {
    const QFontMetrics metrics(dialog->font());
    x_ = metrics.averageCharWidth() / 4.0;
    y_ = metrics.height() / 8.0;
  }
  void Place(QWidget* w, int x, int y, int width, int height) const {
    w->setGeometry(qRound(x * x_), qRound(y * y_), qRound(width * x_), qRound(height * y_));
  }
  QSize Size(int width, int height) const { return QSize(qRound(width * x_), qRound(height * y_)); }

 private:
  double x_;
  double y_;
};

std::optional<FormatMode> ModeOf(int kind) {
  if (kind == static_cast<int>(FormatMode::RawObservations)) return FormatMode::RawObservations;
  if (kind == static_cast<int>(FormatMode::Coordinates)) return FormatMode::Coordinates;
  return std::nullopt;
}

}  // namespace

CDlgFormat::CDlgFormat(QWidget* parent)
    : QDialog(parent),
      elements_(new QListWidget(this)),
      separators_(new QListWidget(this)),
      edit_(new QPlainTextEdit(this)) {
  setWindowTitle(kResourceCaption);
  const DialogUnits du(this);
  setFixedSize(du.Size(229, 198));

  auto* data = new QGroupBox(QStringLiteral("所有数据"), this);
  auto* symbols = new QGroupBox(QStringLiteral("符号"), this);
  auto* generated = new QGroupBox(QStringLiteral("生成的格式"), this);
  auto* help = new QGroupBox(QStringLiteral("帮助"), this);
  du.Place(data, 7, 10, 77, 98);
  du.Place(symbols, 89, 10, 83, 98);
  du.Place(generated, 7, 114, 215, 62);
  du.Place(help, 177, 10, 46, 98);
  const QString hints[] = {QStringLiteral("请　双"), QStringLiteral("击　所"),
                           QStringLiteral("需　要"), QStringLiteral("的　数"),
                           QStringLiteral("据　和"), QStringLiteral("符　号")};
  for (int i = 0; i < 6; ++i) du.Place(new QLabel(hints[i], this), 189, 20 + 15 * i, 30, 10);

  du.Place(elements_, 12, 20, 68, 84);
  du.Place(separators_, 95, 20, 72, 84);
  du.Place(edit_, 12, 123, 206, 49);
  edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit_->installEventFilter(this);

  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  auto* clear = new QPushButton(QStringLiteral("清空"), this);
  du.Place(ok, 95, 177, 50, 14);
  du.Place(cancel, 170, 177, 54, 14);
  du.Place(clear, 19, 178, 54, 14);
  ok->setDefault(true);
  for (QWidget* w : std::initializer_list<QWidget*>{data, symbols, generated, help}) w->lower();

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
