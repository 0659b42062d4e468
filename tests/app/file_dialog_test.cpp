#include "app/file_dialog.h"

#include <QComboBox>
#include <QTest>

#include "app/commands.h"
#include "app/file_types.h"
#include "window_fixture.h"

namespace qlx {
namespace {

using namespace Qt::StringLiterals;

struct InitialFilterCase {
  const char16_t* proposedName;
  OpenKind kind;
  int filter;
};

TEST(InitialFilter, FirstRuleThatHoldsWins) {
  const InitialFilterCase cases[] = {
      {u"", OpenKind::None, 1},
      {u"", OpenKind::Cass, 3},
      {u"", OpenKind::LevelData, 2},
      {u"", OpenKind::RawObservations, 5},
      {u"", OpenKind::ControlPoints, 6},
      {u"Untitled", OpenKind::StationData, 1},
      {u"南方CASS.DAT", OpenKind::None, 3},
      {u"控制点.KZD", OpenKind::None, 6},
      {u"南方CASS.DAT", OpenKind::StationData, 1},
      {u"控制点.KZD", OpenKind::StationData, 1},
      {u"控制点.KZD", OpenKind::Cass, 3},
      {u"A.KZD", OpenKind::None, 6},
      {u"a.kzd", OpenKind::None, 6},
      {u"/data/a.b.ys", OpenKind::None, 5},
      {u"x.Lv1", OpenKind::None, 2},
      {u"x.lx5", OpenKind::ControlPoints, 1},
      {u"notes.TXT", OpenKind::StationData, 4},
      {u"notes.txt.bak", OpenKind::None, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InitialFilter(QString::fromUtf16(c.proposedName), c.kind), c.filter)
        << QString::fromUtf16(c.proposedName).toStdString() << " kind " << static_cast<int>(c.kind);
  }
}

TEST(DefaultExtension, FollowsTheFiltersWithAnExtensionOfTheirOwn) {
  EXPECT_EQ(DefaultExtensionAfter(1, u"YS"_s), u"YS"_s);
  EXPECT_EQ(DefaultExtensionAfter(2, u"DAT"_s), u"LV1"_s);
  EXPECT_EQ(DefaultExtensionAfter(3, u"LV1"_s), u"DAT"_s);
  EXPECT_EQ(DefaultExtensionAfter(4, u"DAT"_s), u"TXT"_s);
  EXPECT_EQ(DefaultExtensionAfter(5, u"DAT"_s), u"YS"_s);
  EXPECT_EQ(DefaultExtensionAfter(6, u"LV1"_s), u"LV1"_s);
  EXPECT_EQ(DefaultExtensionAfter(7, u"TXT"_s), u"TXT"_s);
}

using FileDialogTest = WindowTest;

// The save dialog the window asks for, shown for real: the user picks filters with the keyboard
// and types a name without an extension.
TEST_F(FileDialogTest, TypedNameTakesTheExtensionOfThePickedFilter) {
  Trigger(cmd::kFileSaveAs);
  ASSERT_EQ(prompts_.fileRequests.size(), 1u);
  const auto dialog = MakeFileDialog(prompts_.fileRequests[0], &window());
  EXPECT_EQ(dialog->windowTitle(), u"Save As"_s);
  EXPECT_EQ(dialog->nameFilters(),
            QStringList({u"LX-500/LXR-5000(*.LX5)"_s, u"电子水准仪(*.LV1)"_s, u"南方CASS(*.DAT)"_s,
                         u"文本文件(*.TXT)"_s, u"原始观测数据(*.YS)"_s, u"控制点数据(*.KZD)"_s,
                         u"所有文件(*.*)"_s}));
  EXPECT_EQ(dialog->selectedNameFilter(), u"LX-500/LXR-5000(*.LX5)"_s);
  auto* types = dialog->findChild<QComboBox*>(u"fileTypeCombo"_s);
  ASSERT_NE(types, nullptr);
  dialog->show();

  const auto typed = [&](const char* name) {
    dialog->selectFile(QString::fromLatin1(name));
    return QFileInfo(dialog->selectedFiles().value(0)).fileName();
  };
  EXPECT_EQ(typed("pts"), u"pts.DAT"_s);
  QTest::keyClick(types, Qt::Key_Down);
  EXPECT_EQ(dialog->selectedNameFilter(), u"电子水准仪(*.LV1)"_s);
  EXPECT_EQ(typed("pts"), u"pts.LV1"_s);
  QTest::keyClick(types, Qt::Key_Down);
  EXPECT_EQ(typed("pts"), u"pts.DAT"_s);
  EXPECT_EQ(typed("pts.kzd"), u"pts.kzd"_s);
  for (int i = 0; i < 3; ++i) QTest::keyClick(types, Qt::Key_Down);
  EXPECT_EQ(dialog->selectedNameFilter(), u"控制点数据(*.KZD)"_s);
  EXPECT_EQ(typed("pts"), u"pts.YS"_s);
}

TEST_F(FileDialogTest, OpenDialogStartsOnTheFilterOfTheCommandsKind) {
  view().setOpenKind(OpenKind::ControlPoints);
  Trigger(cmd::kFileOpen);
  ASSERT_EQ(prompts_.fileRequests.size(), 1u);
  const auto dialog = MakeFileDialog(prompts_.fileRequests[0], &window());
  EXPECT_EQ(dialog->windowTitle(), u"Open"_s);
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(dialog->selectedNameFilter(), u"控制点数据(*.KZD)"_s);
}

}  // namespace
}  // namespace qlx
