#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "comm/line_settings.h"

class QButtonGroup;
class QComboBox;
class QLabel;

namespace qlx {

// The port settings, asked each time a transfer opens the port: five radio groups whose choice
// is kept in the section "Comm" of the settings store, and the device each COMn stands for.
class CDlgCommSet : public QDialog {
  Q_OBJECT

 public:
  // Reads the stored choice.
  explicit CDlgCommSet(QWidget* parent = nullptr);

  // The index of the chosen button of each group (-1: none); after OK, what the port uses.
  int m_nComm;
  int m_nBoTeLv;
  int m_nJiOu;
  int m_nShuJuWei;
  int m_nTingZhiWei;

  CommIndices indices() const;
  QButtonGroup* group(int index) const { return groups_[index]; }
  QComboBox* deviceBox() const { return device_; }

  int exec() override;
  // Stores the five entries, even when nothing changed, and the devices of the ports.
  void accept() override;

 private:
  void OnPortChosen(int port);
  void KeepTypedDevice();

  std::array<QButtonGroup*, 5> groups_;
  std::array<QString, 5> devices_;
  QLabel* deviceLabel_;
  QComboBox* device_;
  int shownPort_ = -1;
};

}  // namespace qlx
