#include <QAbstractButton>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "app/commands.h"
#include "app/file_dialog.h"
#include "app/qt_prompts.h"
#include "app/qt_translations.h"
#include "window_fixture.h"

namespace qlx {
namespace {

using namespace Qt::StringLiterals;

// The window with Qt's Chinese texts loaded as the program loads them; the other tests run on
// Qt's English source texts.
class QtTextsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    translator_ = LoadQtChineseTranslations(QtTranslationFolders());
    ASSERT_NE(translator_, nullptr);
    QCoreApplication::installTranslator(translator_.get());
  }
  void TearDown() override {
    QCoreApplication::removeTranslator(translator_.get());
    WindowTest::TearDown();
  }

  // Asks through the window's real prompts and reads the message box before closing it.
  template <typename Ask>
  void ReadMessageBox(Ask ask) {
    QtPrompts prompts;
    prompts.SetParent(&window());
    boxTitle_.clear();
    boxButtons_.clear();
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      boxTitle_ = box->windowTitle();
      for (QAbstractButton* button : box->buttons()) boxButtons_ << button->text();
      box->reject();
    });
    ask(prompts);
  }

  std::unique_ptr<QTranslator> translator_;
  QString boxTitle_;
  QStringList boxButtons_;
};

TEST_F(QtTextsTest, UntitledFileDialogsAndMessageBoxesReadChinese) {
  EXPECT_EQ(title(), u"无标题 - QLX"_s);

  ASSERT_TRUE(QDir().mkpath(Path(u"测量"_s)));
  Trigger(cmd::kFileSaveAs);
  Trigger(cmd::kFileOpen);
  ASSERT_EQ(prompts_.fileRequests.size(), 2u);
  EXPECT_EQ(prompts_.fileRequests[0].title, u"另存为"_s);
  EXPECT_EQ(prompts_.fileRequests[1].title, u"打开"_s);
  EXPECT_EQ(prompts_.fileRequests[0].proposedName, u"无标题"_s);

  // The dialog's own texts: its type column names a folder 文件夹.
  const auto dialog = MakeFileDialog(prompts_.fileRequests[0], &window());
  dialog->setViewMode(QFileDialog::Detail);
  dialog->show();
  auto* model = dialog->findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), u"类型"_s);
  const QModelIndex folder = model->index(Path(u"测量"_s), 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !model->data(folder).toString().isEmpty(); }, 5000));
  EXPECT_EQ(model->data(folder).toString(), u"文件夹"_s);
  dialog->close();

  // The system's own captions stay as they are; the box around them speaks Chinese.
  ReadMessageBox(
      [](QtPrompts& prompts) { prompts.ShowMessage(u"不是上载坐标数据"_s, u"Error"_s); });
  EXPECT_EQ(boxTitle_, u"Error"_s);
  ReadMessageBox([](QtPrompts& prompts) { prompts.AskSaveChanges(u"无标题"_s); });
  EXPECT_TRUE(boxButtons_.join(u' ').contains(u"取消"_s)) << boxButtons_.join(u' ').toStdString();
}

// A Windows build ships the translations beside the program; a folder without them is passed by.
TEST(QtTranslations, AreFoundInTheFirstFolderThatHoldsThem) {
  const QStringList folders = QtTranslationFolders();
  ASSERT_EQ(folders.size(), 2);
  EXPECT_EQ(folders[0], QCoreApplication::applicationDirPath() + u"/translations"_s);
  EXPECT_EQ(folders[1], QLibraryInfo::path(QLibraryInfo::TranslationsPath));

  QTemporaryDir empty;
  QTemporaryDir beside;
  ASSERT_TRUE(
      QFile::copy(folders[1] + u"/qtbase_zh_CN.qm"_s, beside.filePath(u"qtbase_zh_CN.qm"_s)));
  const auto translator = LoadQtChineseTranslations({empty.path(), beside.path()});
  ASSERT_NE(translator, nullptr);
  EXPECT_EQ(translator->filePath(), beside.filePath(u"qtbase_zh_CN.qm"_s));
  EXPECT_EQ(translator->translate("QFileDialog", "Save As"), u"另存为"_s);
  EXPECT_EQ(LoadQtChineseTranslations({empty.path()}), nullptr);
}

}  // namespace
}  // namespace qlx
