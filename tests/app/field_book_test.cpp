#include <QDesktopServices>

#include "app/commands.h"
#include "url_catcher.h"
#include "window_fixture.h"

namespace qlx {
namespace {

using namespace Qt::StringLiterals;

const QString kDone = u"QLVR: 手簿填充完成！"_s;

// The desktop's programs are stood in for: the test sees what would have been opened.
class FieldBookTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    QDesktopServices::setUrlHandler(u"file"_s, &opened_, "Open");
  }
  void TearDown() override {
    QDesktopServices::unsetUrlHandler(u"file"_s);
    WindowTest::TearDown();
  }
  QStringList Entries(const QString& folder) const {
    return QDir(Path(folder)).entryList(QDir::Files | QDir::NoDotAndDotDot);
  }

  UrlCatcher opened_;
};

TEST_F(FieldBookTest, TheBookGoesBesideTheLevelFileAndOpens) {
  WriteFile(u"job/level.LV1"_s, Sample("level.LV1"));
  ASSERT_TRUE(window().documents().OpenPath(Path(u"job/level.LV1"_s)));
  const QString records = text();
  EXPECT_TRUE(window().action(cmd::kLevelToFieldBook)->isEnabled());

  prompts_.fileAnswers.push_back(Path(u"job/标准手簿.xlsx"_s));
  Trigger(cmd::kLevelToFieldBook);
  ASSERT_EQ(prompts_.fileRequests.size(), 1u);
  const FileRequest& request = prompts_.fileRequests[0];
  EXPECT_FALSE(request.open);
  EXPECT_EQ(request.proposedName, Path(u"job/标准手簿.xlsx"_s));
  EXPECT_EQ(request.defaultExtension, u"xlsx"_s);
  EXPECT_TRUE(ReadFile(u"job/标准手簿.xlsx"_s).startsWith("PK\x03\x04"));
  ASSERT_EQ(opened_.urls.size(), 1);
  EXPECT_EQ(opened_.urls[0].toLocalFile(), Path(u"job/标准手簿.xlsx"_s));
  EXPECT_EQ(prompts_.messages, std::vector<QString>{kDone});
  EXPECT_TRUE(prompts_.warnings.empty());

  // The work text and the document are as they were.
  EXPECT_EQ(text(), records);
  EXPECT_FALSE(view().document()->isModified());
  EXPECT_EQ(window().document().pathName(), Path(u"job/level.LV1"_s));
}

TEST_F(FieldBookTest, AnEmptyTextAsksForALevelFileFirst) {
  WriteFile(u"job/level.LV1"_s, Sample("level.LV1"));
  prompts_.fileAnswers = {Path(u"job/level.LV1"_s), Path(u"book.xlsx"_s)};
  Trigger(cmd::kLevelToFieldBook);
  ASSERT_EQ(prompts_.fileRequests.size(), 2u);
  EXPECT_TRUE(prompts_.fileRequests[0].open);
  EXPECT_EQ(prompts_.fileRequests[0].initialFilter, 2);  // 电子水准仪(*.LV1)
  EXPECT_EQ(prompts_.fileRequests[1].proposedName, Path(u"job/标准手簿.xlsx"_s));
  EXPECT_TRUE(ReadFile(u"book.xlsx"_s).startsWith("PK\x03\x04"));
  EXPECT_EQ(prompts_.messages, std::vector<QString>{kDone});
}

TEST_F(FieldBookTest, CancellingWritesNothing) {
  // The open dialog cancelled: the command ends without a word.
  prompts_.fileAnswers = {QString()};
  Trigger(cmd::kLevelToFieldBook);
  EXPECT_EQ(prompts_.fileRequests.size(), 1u);

  // The save dialog cancelled.
  view().setPlainText(QString::fromLatin1(Sample("level.LV1")));
  prompts_.fileAnswers = {QString()};
  Trigger(cmd::kLevelToFieldBook);
  EXPECT_EQ(prompts_.fileRequests.size(), 2u);
  EXPECT_TRUE(Entries(u"."_s).isEmpty());
  EXPECT_TRUE(opened_.urls.isEmpty());
  EXPECT_TRUE(prompts_.messages.empty());
  EXPECT_TRUE(prompts_.warnings.empty());
}

TEST_F(FieldBookTest, ABookThatCannotBeWrittenIsReportedWithItsReason) {
  view().setPlainText(QString::fromLatin1(Sample("level.LV1")));
  prompts_.fileAnswers = {Path(u"missing/book.xlsx"_s)};
  Trigger(cmd::kLevelToFieldBook);
  ASSERT_EQ(prompts_.warnings.size(), 1u);
  EXPECT_TRUE(prompts_.warnings[0].contains(QDir::toNativeSeparators(Path(u"missing/book.xlsx"_s))))
      << prompts_.warnings[0].toStdString();
  EXPECT_TRUE(prompts_.warnings[0].contains(u"No such file or directory"_s))
      << prompts_.warnings[0].toStdString();
  EXPECT_TRUE(opened_.urls.isEmpty());
  EXPECT_TRUE(prompts_.messages.empty());
}

}  // namespace
}  // namespace qlx
