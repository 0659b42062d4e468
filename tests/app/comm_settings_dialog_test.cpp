#include "app/comm_settings_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/settings_store.h"
#include "platform/work_text_io.h"

using namespace Qt::Literals::StringLiterals;

namespace qlx {
namespace {

class CommDialogTest : public testing::Test {
 protected:
  void SetUp() override { SettingsStore().clear(); }

  // Shows the dialog as a transfer does and acts on it once it is up.
  static int Run(const std::function<void(CDlgCommSet&)>& act) {
    CDlgCommSet dialog;
    QTimer::singleShot(0, &dialog, [&] { act(dialog); });
    return dialog.exec();
  }
  static std::vector<int> Checked(const CDlgCommSet& dialog) {
    std::vector<int> ids;
    for (int g = 0; g < 5; ++g) ids.push_back(dialog.group(g)->checkedId());
    return ids;
  }
  static void Choose(CDlgCommSet& dialog, int group, int index) {
    QTest::mouseClick(dialog.group(group)->button(index), Qt::LeftButton);
  }
  static void Press(CDlgCommSet& dialog, const QString& caption) {
    for (auto* button : dialog.findChildren<QPushButton*>()) {
      if (button->text() == caption) return QTest::mouseClick(button, Qt::LeftButton);
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
  }
  static void Store(const QStringList& values) {
    QSettings store = SettingsStore();
    for (std::size_t i = 0; i < kCommEntries.size(); ++i) {
      store.setValue(u"Comm/"_s + ToQString(kCommEntries[i]), values[static_cast<qsizetype>(i)]);
    }
  }
  static QStringList Stored() {
    QSettings store = SettingsStore();
    QStringList values;
    for (TextView entry : kCommEntries) {
      values << store.value(u"Comm/"_s + ToQString(entry), u"<absent>"_s).toString();
    }
    return values;
  }
};

TEST_F(CommDialogTest, FirstStartShows9600NoParity8And1AndOkStoresAllFiveEntries) {
  const int result = Run([](CDlgCommSet& d) {
    EXPECT_EQ(d.windowTitle(), u"端口设置"_s);
    EXPECT_EQ(Checked(d), (std::vector<int>{0, 3, 2, 0, 0}));
    EXPECT_EQ(d.deviceBox()->currentText(), u"/dev/ttyS0"_s);
    Press(d, u"确定"_s);
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(Stored(), (QStringList{u"0"_s, u"3"_s, u"2"_s, u"0"_s, u"0"_s}));
}

TEST_F(CommDialogTest, ShowsTheStoredChoiceAndStoresTheNewOneWithEachPortsDevice) {
  Store({u"4"_s, u"3.7"_s, u"1"_s, u"1"_s, u"1"_s});
  const int result = Run([](CDlgCommSet& d) {
    EXPECT_EQ(Checked(d), (std::vector<int>{4, 3, 1, 1, 1}));
    EXPECT_EQ(d.deviceBox()->currentText(), u"/dev/ttyS4"_s);
    Choose(d, 0, 1);
    EXPECT_EQ(d.deviceBox()->currentText(), u"/dev/ttyS1"_s);
    d.deviceBox()->lineEdit()->selectAll();
    QTest::keyClicks(d.deviceBox()->lineEdit(), u"/dev/ttyUSB0"_s);
    Choose(d, 0, 2);
    EXPECT_EQ(d.deviceBox()->currentText(), u"/dev/ttyS2"_s);
    Choose(d, 0, 1);
    EXPECT_EQ(d.deviceBox()->currentText(), u"/dev/ttyUSB0"_s);
    Choose(d, 1, 4);
    Choose(d, 2, 2);
    Choose(d, 3, 0);
    Press(d, u"确定"_s);
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(Stored(), (QStringList{u"1"_s, u"4"_s, u"2"_s, u"0"_s, u"1"_s}));
  EXPECT_EQ(StoredCommDevice(1), u"/dev/ttyUSB0"_s);
  EXPECT_EQ(StoredCommDevice(2), u"/dev/ttyS2"_s);
  EXPECT_EQ(ReadStoredCommIndices().boTeLv, 4);
}

TEST_F(CommDialogTest, APortIndexOutsideTheGroupSelectsNoneAndOkStoresMinusOne) {
  for (const QString& stored : {u"7"_s, u"-1"_s}) {
    Store({stored, u"3"_s, u"2"_s, u"0"_s, u"0"_s});
    Run([](CDlgCommSet& d) {
      EXPECT_EQ(Checked(d), (std::vector<int>{-1, 3, 2, 0, 0}));
      EXPECT_FALSE(d.deviceBox()->isEnabled());
      Press(d, u"确定"_s);
    });
    EXPECT_EQ(Stored()[0], u"-1"_s);
  }
}

TEST_F(CommDialogTest, CancelAfterChangesStoresNothing) {
  Store({u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s});
  const int result = Run([](CDlgCommSet& d) {
    Choose(d, 0, 4);
    Choose(d, 1, 4);
    d.deviceBox()->setEditText(u"/dev/ttyACM0"_s);
    Press(d, u"取消"_s);
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(Stored(), (QStringList{u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s}));
  EXPECT_EQ(StoredCommDevice(4), u"/dev/ttyS4"_s);
}

}  // namespace
}  // namespace qlx
