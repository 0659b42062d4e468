#include <QLabel>
#include <QTest>
#include <cerrno>

#include "app/commands.h"
#include "instrument_link.h"
#include "platform/recovery_file.h"
#include "upload_capture.h"
#include "window_fixture.h"

using namespace Qt::Literals::StringLiterals;

namespace qlx {
namespace {

// The window against a simulated instrument on the far end of a pty pair that stands for COM1.
class SerialWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(link_.Ready());
    WriteStoredCommDevice(0, link_.Port());
    instrument_ = std::make_unique<Instrument>(link_.FarEnd());
    ASSERT_TRUE(instrument_->IsOpen());
    QDir(RecoveryFile::Folder()).removeRecursively();
  }

  QString Pane(int index) { return window().statusPane(index)->text(); }
  QColor PaneColour(int index) {
    return window().statusPane(index)->palette().color(QPalette::WindowText);
  }
  static bool WaitFor(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, 10000);
  }
  // Sends a piece and waits until the window shows it, so that the next piece is a chunk of its
  // own.
  void SendChunk(const std::string& bytes, const QString& shown) {
    instrument_->Send(bytes);
    ASSERT_TRUE(WaitFor([&] { return text().contains(shown); })) << shown.toStdString();
  }
  QStringList RecoveryFiles() {
    return QDir(RecoveryFile::Folder()).entryList(QDir::Files, QDir::Name);
  }

  PtyPair link_;
  std::unique_ptr<Instrument> instrument_;
  const CommIndices com1At9600_{0, 3, 2, 0, 0};
};

TEST_F(SerialWindowTest, StationDownloadTakesEveryChunkUpToTheEndMark) {
  prompts_.commAnswers = {com1At9600_};
  Trigger(cmd::kDownloadTotalStation);
  EXPECT_EQ(prompts_.commQuestions, 1);
  EXPECT_EQ(Pane(1), u"端口已打开,开始接收数据.......!"_s);
  EXPECT_EQ(PaneColour(1), QColor(Qt::red));

  // 测 (B2 E2) is cut between two chunks; a chunk reading QUIT is data.
  SendChunk(
      "\n\n\x02"
      "A,\xB2",
      u"A,"_s);
  SendChunk("\xE2\xB5\xE3x,1U\r", u"测点"_s);
  SendChunk("\nQUIT", u"QUIT"_s);
  EXPECT_EQ(Pane(1), u"端口已打开,开始接收数据.......!"_s);
  instrument_->Send("\r\nB?x,2\x04\x03\r\n");
  ASSERT_TRUE(WaitFor([&] { return Pane(1) == u"端口已关闭"_s; }));
  instrument_->Send("late");
  QTest::qWait(300);

  EXPECT_EQ(text(),
            u"\x02"
            "A,测点x,1U\r\nQUIT\r\nB?x,2\x04\x03\r\n"_s);
  EXPECT_EQ(prompts_.messages, std::vector<QString>{u"QLX: 数据接收完成!"_s});
  EXPECT_EQ(PaneColour(1), QColor(Qt::black));
  EXPECT_EQ(Pane(2), u"已传输点数:4"_s);
  EXPECT_EQ(title(), u"科洛瑞全站仪.LX5 - QLX"_s);
  EXPECT_EQ(window().statusPane(2)->width(), window().statusPane(2)->sizeHint().width());
}

TEST_F(SerialWindowTest, EveryReceivedByteIsKeptInARecoveryFileUntilTheTextIsSaved) {
  prompts_.commAnswers = {com1At9600_};
  Trigger(cmd::kDownloadTotalStation);
  const std::string sent("\nP1 \xB2\xE2\x00U\r\nP2\x1A", 13);
  instrument_->Send(sent);
  ASSERT_TRUE(WaitFor([&] { return Pane(1) == u"端口已关闭"_s; }));
  const QStringList files = RecoveryFiles();
  ASSERT_EQ(files.size(), 1);
  EXPECT_TRUE(files[0].endsWith(u".LX5"_s));
  const QString recovery = RecoveryFile::Folder() + u'/' + files[0];
  EXPECT_EQ(Pane(0), u"收到的数据另存在 "_s + QDir::toNativeSeparators(recovery));
  QFile file(recovery);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().toStdString(), sent);
  EXPECT_EQ(text(), QString::fromUtf16(u"P1 测\0U\r\nP2\x1A", 11));

  prompts_.fileAnswers = {Path(u"field.LX5"_s)};
  Trigger(cmd::kFileSave);
  EXPECT_EQ(ReadFile(u"field.LX5"_s), QByteArray("P1 \xB2\xE2\x00U\r\nP2\x1A", 12));
  EXPECT_TRUE(RecoveryFiles().isEmpty());
}

TEST_F(SerialWindowTest, ADownloadConvertedBeforeItWasSavedKeepsItsRecoveryFile) {
  prompts_.commAnswers = {com1At9600_};
  Trigger(cmd::kDownloadTotalStation);
  instrument_->Send(Sample("coordinates.LX5").toStdString() + "\x04");
  ASSERT_TRUE(WaitFor([&] { return Pane(1) == u"端口已关闭"_s; }));
  ASSERT_EQ(RecoveryFiles().size(), 1);

  Trigger(32902);  // 到南方CASS, which asks nothing before it clears the text
  EXPECT_EQ(title(), u"南方CASS.DAT - QLX"_s);
  prompts_.fileAnswers = {Path(u"南方CASS.DAT"_s)};
  Trigger(cmd::kFileSave);
  EXPECT_TRUE(ReadFile(u"南方CASS.DAT"_s).startsWith("K1,,512.345"));
  // The received records themselves were never saved.
  EXPECT_EQ(RecoveryFiles().size(), 1);
}

TEST_F(SerialWindowTest, LevelDownloadCountsOnAndIsNamedForTheLevel) {
  prompts_.commAnswers = {com1At9600_, com1At9600_};
  Trigger(cmd::kDownloadTotalStation);
  instrument_->Send("a?bx\x04");
  ASSERT_TRUE(WaitFor([&] { return Pane(1) == u"端口已关闭"_s; }));
  EXPECT_EQ(Pane(2), u"已传输点数:2"_s);

  prompts_.saveAnswers = {SaveAnswer::No};
  Trigger(cmd::kDownloadLevel);
  instrument_->Send("cU\x1A");
  ASSERT_TRUE(WaitFor([&] { return prompts_.messages.size() == 2; }));
  ASSERT_TRUE(WaitFor([&] { return Pane(1) == u"端口已关闭"_s; }));
  EXPECT_EQ(Pane(2), u"已传输点数:3"_s);
  EXPECT_EQ(text(), u"cU\x1A"_s);
  EXPECT_EQ(title(), u"科洛瑞电子水准仪.LV1 - QLX"_s);
  // The first download's text was not saved: its recovery file stays.
  EXPECT_EQ(RecoveryFiles().size(), 2);
}

TEST_F(SerialWindowTest, CancelInThePortDialogOpensNothingAndClosesARunningTransfer) {
  prompts_.commAnswers = {com1At9600_, std::nullopt};
  Trigger(cmd::kDownloadTotalStation);
  Trigger(cmd::kDownloadTotalStation);
  EXPECT_EQ(prompts_.commQuestions, 2);
  EXPECT_EQ(Pane(1), u"端口已关闭"_s);
  EXPECT_TRUE(RecoveryFiles().isEmpty());  // the first download received nothing to keep
  instrument_->Send("second");
  QTest::qWait(300);
  EXPECT_EQ(text(), u""_s);

  view().setPlainText(u"P1\r\n"_s);
  Trigger(cmd::kUploadCoordinates);
  EXPECT_EQ(prompts_.commQuestions, 3);
  EXPECT_EQ(PaneColour(0), QColor(Qt::red));
  QTest::qWait(300);
  EXPECT_EQ(instrument_->Received(), "");
  EXPECT_TRUE(prompts_.messages.empty());
}

TEST_F(SerialWindowTest, ADeviceThatCannotBeOpenedGetsTheMessageWithItsNameAndNumber) {
  struct Case {
    QString device;
    int error;
  };
  // A folder is what a device path cut short names ("/dev/serial/by-id/").
  const Case cases[] = {{link_.Folder() + u"/ttyGone"_s, ENOENT}, {link_.Folder(), EISDIR}};
  for (const Case& c : cases) {
    WriteStoredCommDevice(2, c.device);
    prompts_.messages.clear();
    prompts_.commAnswers = {CommIndices{2, 3, 2, 0, 0}};
    Trigger(cmd::kDownloadLevel);
    EXPECT_EQ(prompts_.messages,
              std::vector<QString>{
                  u"Error: Unable to open %1, Error No.=%2"_s.arg(c.device).arg(c.error)});
    EXPECT_EQ(Pane(1), u" 就绪"_s);
  }
}

TEST_F(SerialWindowTest, ARestartedDownloadEndsTheRunningOneInItsOwnText) {
  prompts_.commAnswers = {com1At9600_, com1At9600_};
  Trigger(cmd::kDownloadTotalStation);
  // The lead byte of 测 waits for its partner when the download is started again.
  SendChunk("P1,\xB2", u"P1,"_s);
  prompts_.saveAnswers = {SaveAnswer::No};
  Trigger(cmd::kDownloadTotalStation);
  EXPECT_EQ(prompts_.saveQuestions, std::vector<QString>{u"Untitled"_s});
  EXPECT_EQ(text(), u""_s);
  SendChunk("Q1\x04", u"Q1"_s);
  ASSERT_TRUE(WaitFor([&] { return Pane(1) == u"端口已关闭"_s; }));
  EXPECT_EQ(text(), u"Q1\x04"_s);
  EXPECT_EQ(title(), u"科洛瑞全站仪.LX5 - QLX"_s);
}

TEST_F(SerialWindowTest, APortThatGoesAwayMidDownloadKeepsWhatCame) {
  prompts_.commAnswers = {com1At9600_};
  Trigger(cmd::kDownloadTotalStation);
  SendChunk("P1,1\r\nP2,\xB2", u"P2,"_s);
  link_.Stop();
  ASSERT_TRUE(WaitFor([&] { return !prompts_.messages.empty(); }));
  EXPECT_TRUE(prompts_.messages[0].contains(link_.Port())) << prompts_.messages[0].toStdString();
  EXPECT_TRUE(prompts_.messages[0].contains(u"收到的数据都已留在文本中"_s));
  EXPECT_EQ(text(), u"P1,1\r\nP2,\uFFFD"_s);
  EXPECT_EQ(Pane(1), u"端口已关闭"_s);
  EXPECT_EQ(RecoveryFiles().size(), 1);
}

TEST_F(SerialWindowTest, AnUploadCutShortEndsWithTheMessagePaneBlackAgain) {
  view().setPlainText(u"P1 x\r\nP2 x\r\n"_s);
  // A download started meanwhile (its port dialog cancelled); another upload, which is red on
  // its own; the port going away.
  prompts_.commAnswers = {com1At9600_, std::nullopt, com1At9600_, com1At9600_};
  Trigger(cmd::kUploadCoordinates);
  ASSERT_TRUE(WaitFor([&] { return !instrument_->Received().empty(); }));
  EXPECT_EQ(PaneColour(0), QColor(Qt::red));
  Trigger(cmd::kDownloadTotalStation);
  EXPECT_EQ(Pane(1), u"端口已关闭"_s);
  EXPECT_EQ(PaneColour(0), QColor(Qt::black));

  view().setPlainText(u"P1 x\r\nP2 x\r\n"_s);
  Trigger(cmd::kUploadCoordinates);
  Trigger(cmd::kUploadCoordinates);
  EXPECT_EQ(PaneColour(0), QColor(Qt::red));
  link_.Stop();
  ASSERT_TRUE(WaitFor([&] { return !prompts_.messages.empty(); }));
  EXPECT_EQ(Pane(1), u"端口已关闭"_s);
  EXPECT_EQ(PaneColour(0), QColor(Qt::black));
}

TEST_F(SerialWindowTest, UploadSendsEveryFrameWithItsPauseWhileTheWindowGoesOn) {
  view().setPlainText(u"\r\n  \x02+P1x_ x+000001000\x03 \r\n\r\nP2 x\r\nP3\r\n"_s);
  const QString workText = text();
  prompts_.commAnswers = {com1At9600_};
  Trigger(cmd::kUploadCoordinates);
  EXPECT_EQ(PaneColour(0), QColor(Qt::red));
  EXPECT_EQ(Pane(2), u"端口已打开,开始发送数据.......!"_s);
  // The window handles events between the frames: the count shows before the upload ends.
  ASSERT_TRUE(WaitFor([&] { return Pane(2) == u"已传输点数:2"_s; }));
  EXPECT_NE(Pane(1), u"发送数据完毕!"_s);
  ASSERT_TRUE(WaitFor([&] { return Pane(1) == u"发送数据完毕!"_s; }));
  EXPECT_EQ(Pane(2), u"已传输点数:3"_s);
  EXPECT_EQ(PaneColour(0), QColor(Qt::black));
  EXPECT_EQ(text(), workText);

  ASSERT_TRUE(WaitFor([&] { return CapturedFrames(*instrument_).size() == 6; }));
  const std::vector<CapturedFrame> frames = CapturedFrames(*instrument_);
  const std::vector<std::string> expected =
      UploadFramesOf({"\x02+P1x_ x+000001000\x03\r\n", "P2 x\r\n", "P3\r\n"});
  ASSERT_EQ(frames.size(), expected.size());
  for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i].bytes, expected[i]) << i;
  ExpectUploadPauses(frames);
}

}  // namespace
}  // namespace qlx
