#include "app/format_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/settings_store.h"
#include "platform/work_text_io.h"

using namespace Qt::Literals::StringLiterals;

namespace qlx {
namespace {

// Shows the designer as the commands do and acts on it once it is up.
int RunDesigner(CDlgFormat& dialog, int kind, const std::function<void(CDlgFormat&)>& act) {
  dialog.m_nFormatKind = kind;
  QTimer::singleShot(0, &dialog, [&dialog, act] { act(dialog); });
  return dialog.exec();
}

class FormatDialogTest : public testing::Test {
 protected:
  void SetUp() override { SettingsStore().clear(); }

  int Run(int kind, const std::function<void(CDlgFormat&)>& act) {
    return RunDesigner(dialog_, kind, act);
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

// Whether a widget is drawn whole: inside its parent's contents (a group box's lie below its
// title and inside its frame), apart from its siblings, and no smaller than its text needs.
void ExpectWhole(const QWidget& widget) {
  const QString text = widget.property("text").toString() + widget.property("title").toString();
  SCOPED_TRACE(widget.metaObject()->className() + (u' ' + text).toStdString());
  if (!text.isEmpty()) {
    EXPECT_GE(widget.width(), widget.minimumSizeHint().width());
    EXPECT_GE(widget.height(), widget.minimumSizeHint().height());
  }
  QList<const QWidget*> children;
  for (const QObject* object : widget.children()) {
    const auto* child = qobject_cast<const QWidget*>(object);
    if (child == nullptr || !child->isVisibleTo(&widget)) continue;
    EXPECT_TRUE(widget.contentsRect().contains(child->geometry()))
        << child->metaObject()->className() << " leaves its parent";
    for (const QWidget* sibling : children) {
      EXPECT_FALSE(child->geometry().intersects(sibling->geometry()))
          << child->metaObject()->className() << " overlaps a "
          << sibling->metaObject()->className();
    }
    children << child;
    ExpectWhole(*child);
  }
}

// Every item shows whole, without scroll bars, and none is chosen before the user clicks.
void ExpectItemsWhole(const QListWidget& list) {
  EXPECT_FALSE(list.verticalScrollBar()->isVisible());
  EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
  EXPECT_EQ(list.currentRow(), -1);
  EXPECT_TRUE(list.selectedItems().isEmpty());
  const int textMargin =
      list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
  const QRect viewport = list.viewport()->rect();
  for (int i = 0; i < list.count(); ++i) {
    const QListWidgetItem* item = list.item(i);
    SCOPED_TRACE(item->text().toStdString());
    EXPECT_LE(list.fontMetrics().horizontalAdvance(item->text()) + 2 * textMargin,
              viewport.width());
    EXPECT_TRUE(viewport.contains(list.visualItemRect(item)));
  }
}

struct LayoutCase {
  const char* name;
  int kind;
  double fontScale;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

// Also run under the C and the Chinese locale, whose fonts differ (see CMakeLists.txt).
class FormatDialogLayoutTest : public testing::TestWithParam<LayoutCase> {
 protected:
  void SetUp() override {
    QFont font = appFont_;
    font.setPointSizeF(font.pointSizeF() * GetParam().fontScale);
    QApplication::setFont(font);
  }
  void TearDown() override { QApplication::setFont(appFont_); }

 private:
  const QFont appFont_ = QApplication::font();
};

TEST_P(FormatDialogLayoutTest, EveryControlAndItemShowsWholeInAFixedWindow) {
  CDlgFormat dialog;
  RunDesigner(dialog, GetParam().kind, [](CDlgFormat& d) {
    // Active, as the user sees it: a focused list would show a chosen item.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_TRUE(d.windowFlags().testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    ExpectWhole(d);
    ExpectItemsWhole(*d.elementList());
    ExpectItemsWhole(*d.separatorList());
    d.reject();
  });
}

INSTANTIATE_TEST_SUITE_P(Fonts, FormatDialogLayoutTest,
                         testing::Values(LayoutCase{"RawObservations", 1, 1.0},
                                         LayoutCase{"Coordinates", 2, 1.0},
                                         LayoutCase{"RawObservationsLargerFont", 1, 1.6}),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace qlx
