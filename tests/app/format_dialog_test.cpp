#include "app/format_dialog.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/settings_store.h"
#include "platform/work_text_io.h"

using namespace Qt::Literals::StringLiterals;

namespace qlx {
namespace {

class FormatDialogTest : public testing::Test {
 protected:
  void SetUp() override { SettingsStore().clear(); }

  // Shows the designer as the commands do and acts on it once it is up.
  int Run(int kind, const std::function<void(CDlgFormat&)>& act) {
    dialog_.m_nFormatKind = kind;
    QTimer::singleShot(0, &dialog_, [this, act] { act(dialog_); });
    return dialog_.exec();
  }

  static void DoubleClick(QListWidget* list, const QString& startOfItem) {
    for (int i = 0; i < list->count(); ++i) {
      QListWidgetItem* item = list->item(i);
      if (!item->text().startsWith(startOfItem)) continue;
      const QPoint at = list->visualItemRect(item).center();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
      return;
    }
    ADD_FAILURE() << "no item " << startOfItem.toStdString();
  }

  static void Press(CDlgFormat& dialog, const QString& caption) {
    for (auto* button : dialog.findChildren<QPushButton*>()) {
      if (button->text() == caption) return QTest::mouseClick(button, Qt::LeftButton);
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
  }

  CDlgFormat dialog_;
};

TEST_F(FormatDialogTest, DoubleClicksBuildTheTemplateAndOkStoresIt) {
  const int result = Run(1, [](CDlgFormat& d) {
    EXPECT_EQ(d.windowTitle(), u"原始观测数据格式设置"_s);
    EXPECT_EQ(d.elementList()->count(), 10);
    EXPECT_EQ(d.separatorList()->count(), 11);
    DoubleClick(d.elementList(), u"点    号"_s);
    DoubleClick(d.separatorList(), u"逗"_s);
    DoubleClick(d.separatorList(), u"回车换行"_s);
    DoubleClick(d.elementList(), u"编    码"_s);
    DoubleClick(d.separatorList(), u"空"_s);
    DoubleClick(d.elementList(), u"定向点"_s);
    Press(d, u"确定"_s);
  });
  EXPECT_EQ(result, QDialog::Accepted);
  const Text expected = u"<Text>< , >\r\n<换行><Code><   ><Dirp>";
  EXPECT_EQ(ToText(dialog_.m_strFormat), expected);
  EXPECT_EQ(ReadStoredTemplate(), expected);
}

TEST_F(FormatDialogTest, TypedTextStaysAndEnterPressesOk) {
  WriteStoredTemplate(u"<X>");
  const int result = Run(2, [](CDlgFormat& d) {
    EXPECT_EQ(d.windowTitle(), u"坐标数据格式设置"_s);
    EXPECT_EQ(d.elementList()->count(), 5);
    EXPECT_EQ(d.formatEdit()->toPlainText(), u"<X>"_s);
    d.formatEdit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(d.formatEdit(), u"#"_s);
    DoubleClick(d.elementList(), u"高    程"_s);
    QTest::keyClick(d.formatEdit(), Qt::Key_Return);
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(ReadStoredTemplate(), u"<X>#<H>");
}

TEST_F(FormatDialogTest, ClearThenCancelStoresNothingAndTheStoredTemplateIsShared) {
  WriteStoredTemplate(u"<Ha>< , ><V>");
  const int cancelled = Run(2, [](CDlgFormat& d) {
    EXPECT_EQ(d.formatEdit()->toPlainText(), u"<Ha>< , ><V>"_s);  // designed in the other mode
    Press(d, u"清空"_s);
    EXPECT_EQ(d.formatEdit()->toPlainText(), u""_s);
    Press(d, u"取消"_s);
  });
  EXPECT_EQ(cancelled, QDialog::Rejected);
  EXPECT_EQ(ReadStoredTemplate(), u"<Ha>< , ><V>");

  Run(1, [](CDlgFormat& d) {
    Press(d, u"清空"_s);
    Press(d, u"确定"_s);
  });
  EXPECT_EQ(ReadStoredTemplate(), u"");
}

TEST_F(FormatDialogTest, AnyOtherKindKeepsTheResourceCaptionAndAnEmptyElementList) {
  Run(0, [](CDlgFormat& d) {
    EXPECT_EQ(d.windowTitle(), u"原始观测数据格式设置"_s);
    EXPECT_EQ(d.elementList()->count(), 0);
    Press(d, u"取消"_s);
  });
}

}  // namespace
}  // namespace qlx
