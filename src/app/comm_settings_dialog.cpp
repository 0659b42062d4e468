#include "app/comm_settings_dialog.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/serial_port.h"
#include "platform/settings_store.h"

namespace qlx {

namespace {

struct GroupLayout {
  const char16_t* title;
  std::initializer_list<const char16_t*> buttons;
};

// In the order of the entries of the section "Comm".
const GroupLayout kGroups[] = {
    {u"选择端口", {u"COM1", u"COM2", u"COM3", u"COM4", u"COM5"}},
    {u"波特率", {u"1200", u"2400", u"4800", u"9600", u"19200"}},
    {u"奇偶校验", {u"奇(ODD)", u"偶(Even)", u"无(None)"}},
    {u"数 据 位", {u"8", u"7"}},
    {u"停 止 位", {u"1", u"2"}},
};

}  // namespace

CDlgCommSet::CDlgCommSet(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("端口设置"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  const CommIndices stored = ReadStoredCommIndices();
  m_nComm = stored.comm;
  m_nBoTeLv = stored.boTeLv;
  m_nJiOu = stored.jiOu;
  m_nShuJuWei = stored.shuJuWei;
  m_nTingZhiWei = stored.tingZhiWei;
  for (int port = 0; port < 5; ++port) devices_[port] = StoredCommDevice(port);

  auto* columns = new QHBoxLayout;
  QVBoxLayout* bitsColumn = nullptr;
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    auto* box = new QGroupBox(QString::fromUtf16(kGroups[g].title));
    auto* buttons = new QVBoxLayout(box);
    groups_[g] = new QButtonGroup(this);
    int id = 0;
    for (const char16_t* text : kGroups[g].buttons) {
      auto* button = new QRadioButton(QString::fromUtf16(text));
      groups_[g]->addButton(button, id++);
      buttons->addWidget(button);
    }
    buttons->addStretch();
    // Data bits and stop bits share the last column.
    if (g < 3) {
      columns->addWidget(box);
    } else {
      if (bitsColumn == nullptr) columns->addLayout(bitsColumn = new QVBoxLayout);
      bitsColumn->addWidget(box);
    }
  }

  device_ = new QComboBox;
  device_->setEditable(true);
  device_->setMinimumContentsLength(18);
  device_->addItems(AvailableSerialPorts());
  deviceLabel_ = new QLabel;
  auto* deviceRow = new QHBoxLayout;
  deviceRow->addWidget(deviceLabel_);
  deviceRow->addWidget(device_, 1);
  connect(groups_[0], &QButtonGroup::idClicked, this, &CDlgCommSet::OnPortChosen);

  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(deviceRow);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

CommIndices CDlgCommSet::indices() const {
  return {m_nComm, m_nBoTeLv, m_nJiOu, m_nShuJuWei, m_nTingZhiWei};
}

int CDlgCommSet::exec() {
  const std::array<int, 5> chosen = AsArray(indices());
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    // A stored index outside the group selects none of its buttons.
    groups_[g]->setExclusive(false);
    for (QAbstractButton* button : groups_[g]->buttons()) {
      button->setChecked(groups_[g]->id(button) == chosen[g]);
    }
    groups_[g]->setExclusive(true);
  }
  shownPort_ = -1;
  OnPortChosen(m_nComm);
  return QDialog::exec();
}

// The device field shows the device of the chosen port; what was typed there stays with the port
// it was typed for.
void CDlgCommSet::OnPortChosen(int port) {
  KeepTypedDevice();
  const bool valid = port >= 0 && port < static_cast<int>(devices_.size());
  shownPort_ = valid ? port : -1;
  deviceLabel_->setText(valid ? QStringLiteral("COM%1 设备:").arg(port + 1)
                              : QStringLiteral("设备:"));
  device_->setEnabled(valid);
  device_->setEditText(valid ? devices_[port] : QString());
}

void CDlgCommSet::KeepTypedDevice() {
  if (shownPort_ >= 0) devices_[shownPort_] = device_->currentText().trimmed();
}

void CDlgCommSet::accept() {
  KeepTypedDevice();
  std::array<int, 5> chosen;
  for (std::size_t g = 0; g < groups_.size(); ++g) chosen[g] = groups_[g]->checkedId();
  const CommIndices read = FromArray(chosen);
  m_nComm = read.comm;
  m_nBoTeLv = read.boTeLv;
  m_nJiOu = read.jiOu;
  m_nShuJuWei = read.shuJuWei;
  m_nTingZhiWei = read.tingZhiWei;
  WriteStoredCommIndices(read);
  for (int port = 0; port < static_cast<int>(devices_.size()); ++port) {
    if (!devices_[port].isEmpty()) WriteStoredCommDevice(port, devices_[port]);
  }
  QDialog::accept();
}

}  // namespace qlx
