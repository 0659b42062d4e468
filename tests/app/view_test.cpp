#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "app/commands.h"
#include "app/find_replace_dialog.h"
#include "app/view_host.h"
#include "window_fixture.h"

namespace qlx {
namespace {

using namespace Qt::StringLiterals;

using ViewTest = WindowTest;

TEST_F(ViewTest, LineEndsReadBackAsCrLf) {
  QTest::keyClicks(&view(), u"A"_s);
  QTest::keyClick(&view(), Qt::Key_Return);
  QTest::keyClicks(&view(), u"B"_s);
  EXPECT_EQ(text(), u"A\r\nB"_s);
  EXPECT_TRUE(view().document()->isModified());

  ViewHost host(view(), window().documents(), prompts_);
  host.Clear();
  host.Append(u"x\r");
  host.Append(u"\ny");
  host.Append(u"\r\nz\n");
  EXPECT_EQ(text(), u"x\r\n\r\ny\r\nz\r\n"_s);
  host.ReplaceAll(u"1\r2\n3");
  EXPECT_EQ(text(), u"1\r\n2\r\n3"_s);
}

TEST_F(ViewTest, AppendedTextIsNotUndoneAndEndsTheUndoHistory) {
  QTest::keyClicks(&view(), u"typed"_s);
  EXPECT_TRUE(window().action(cmd::kEditUndo)->isEnabled());
  view().document()->setModified(false);

  ViewHost host(view(), window().documents(), prompts_);
  host.Append(u"\r\nline\r\n");

  EXPECT_TRUE(view().document()->isModified());
  EXPECT_FALSE(window().action(cmd::kEditUndo)->isEnabled());
  Trigger(cmd::kEditUndo);
  EXPECT_EQ(text(), u"typed\r\nline\r\n"_s);
  // The caret follows the appended text.
  EXPECT_EQ(view().textCursor().position(), view().document()->characterCount() - 1);
}

TEST_F(ViewTest, EditCommandsWorkOnTheSelection) {
  view().setPlainText(u"one two"_s);
  EXPECT_FALSE(window().action(cmd::kEditCopy)->isEnabled());
  Trigger(cmd::kEditSelectAll);
  EXPECT_TRUE(window().action(cmd::kEditCopy)->isEnabled());
  Trigger(cmd::kEditCut);
  EXPECT_EQ(text(), QString());
  EXPECT_TRUE(window().action(cmd::kEditPaste)->isEnabled());
  Trigger(cmd::kEditPaste);
  Trigger(cmd::kEditPasteSpecial);
  EXPECT_EQ(text(), u"one twoone two"_s);
}

class FindTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window().show();
    view().setPlainText(u"alpha beta alpha\nAlpha alphabet"_s);
  }
  FindReplaceDialog& dialog() { return window().findDialog(); }
  void Set(const char* name, const QString& value) {
    dialog().findChild<QLineEdit*>(QString::fromLatin1(name))->setText(value);
  }
  void Click(const char* name) {
    QPushButton* button = dialog().findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_TRUE(button->isVisible()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  std::pair<int, int> Selection() {
    const QTextCursor cursor = view().textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd()};
  }
};

TEST_F(FindTest, FindNextWalksTheMatchesAndGoesRound) {
  Trigger(cmd::kEditFind);
  ASSERT_TRUE(dialog().isVisible());
  EXPECT_EQ(dialog().windowTitle(), u"查找"_s);
  Set("findWhat", u"alpha"_s);
  dialog().findChild<QCheckBox*>(u"wholeWord"_s)->setChecked(true);

  Click("findNext");
  EXPECT_EQ(Selection(), std::make_pair(0, 5));
  Click("findNext");
  EXPECT_EQ(Selection(), std::make_pair(11, 16));
  Trigger(cmd::kEditRepeat);
  EXPECT_EQ(Selection(), std::make_pair(17, 22));  // "Alpha": case is ignored
  Trigger(cmd::kEditRepeat);
  EXPECT_EQ(Selection(), std::make_pair(0, 5));  // "alphabet" is no whole word

  dialog().findChild<QCheckBox*>(u"matchCase"_s)->setChecked(true);
  Set("findWhat", u"Alpha"_s);
  Click("findNext");
  EXPECT_EQ(Selection(), std::make_pair(17, 22));

  Set("findWhat", u"gamma"_s);
  Click("findNext");
  EXPECT_EQ(Selection(), std::make_pair(17, 22));
  EXPECT_EQ(window().statusPane(0)->text(), u"找不到“gamma”"_s);
  // The note stays only until the user's next key or click.
  QTest::keyClick(&view(), Qt::Key_Right);
  EXPECT_EQ(window().statusPane(0)->text(), u"Ready"_s);
}

TEST_F(FindTest, ReplaceOneByOneAndAllAtOnceUndoneInOneStep) {
  Trigger(cmd::kEditReplace);
  EXPECT_EQ(dialog().windowTitle(), u"替换"_s);
  Set("findWhat", u"alpha"_s);
  Set("replaceWith", u"γ"_s);

  Click("replace");  // nothing selected yet: only finds
  EXPECT_EQ(text(), u"alpha beta alpha\r\nAlpha alphabet"_s);
  EXPECT_EQ(Selection(), std::make_pair(0, 5));
  Click("replace");
  EXPECT_EQ(text(), u"γ beta alpha\r\nAlpha alphabet"_s);
  EXPECT_EQ(Selection(), std::make_pair(7, 12));

  Click("replaceAll");
  EXPECT_EQ(text(), u"γ beta γ\r\nγ γbet"_s);
  Trigger(cmd::kEditUndo);
  EXPECT_EQ(text(), u"γ beta alpha\r\nAlpha alphabet"_s);
}

}  // namespace
}  // namespace qlx
