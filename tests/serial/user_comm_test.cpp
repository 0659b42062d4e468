#include "platform/user_comm.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QTest>

#include "instrument_link.h"
#include "platform/work_text_io.h"

namespace qlx {
namespace {

class UserCommTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(link_.Ready());
    QObject::connect(&comm_, &CUserComm::chunkReceived,
                     [this](const QByteArray& bytes) { chunks_.push_back(bytes); });
    QObject::connect(&comm_, &CUserComm::readingEnded, [this] { ++ends_; });
    QObject::connect(&comm_, &CUserComm::portLost,
                     [this](const Message& reason) { lost_.push_back(ToQString(reason.text)); });
  }

  QByteArray AllChunks() const {
    QByteArray all;
    for (const QByteArray& chunk : chunks_) all += chunk;
    return all;
  }

  PtyPair link_;
  std::vector<QString> messages_;
  CUserComm comm_{[this](const Message& m) {
    messages_.push_back(ToQString(m.caption) + QStringLiteral(": ") + ToQString(m.text));
  }};
  std::vector<QByteArray> chunks_;
  int ends_ = 0;
  std::vector<QString> lost_;
};

TEST_F(UserCommTest, ChunksArriveInOrderAndTheEndFollowsTheLastOne) {
  Instrument instrument(link_.FarEnd());
  ASSERT_EQ(comm_.Open(link_.Port(), LineSettings{}), 1);
  comm_.StartReading();
  instrument.Send("first ");
  ASSERT_TRUE(QTest::qWaitFor([&] { return chunks_.size() == 1; }, 10000));
  instrument.Send("QUIT");
  ASSERT_TRUE(QTest::qWaitFor([&] { return AllChunks() == "first QUIT"; }, 10000));
  EXPECT_EQ(ends_, 0);  // received text that reads QUIT is data

  // The handler stops the reading while it handles a chunk; nothing after that chunk is taken.
  QObject::connect(&comm_, &CUserComm::chunkReceived, [&](const QByteArray& bytes) {
    if (bytes.contains('\x04')) comm_.StopReading();
  });
  instrument.Send(QByteArray("end\x04", 4).toStdString());
  ASSERT_TRUE(QTest::qWaitFor([&] { return ends_ == 1; }, 10000));
  instrument.Send("late");
  QTest::qWait(300);
  EXPECT_EQ(AllChunks(), QByteArray("first QUITend\x04", 14));
  EXPECT_EQ(ends_, 1);
  EXPECT_TRUE(comm_.IsOpen());
  EXPECT_TRUE(messages_.empty());
}

TEST_F(UserCommTest, AnEndOfAnOldReadingNeverEndsANewOne) {
  Instrument instrument(link_.FarEnd());
  ASSERT_EQ(comm_.Open(link_.Port(), LineSettings{}), 1);
  comm_.StartReading();
  comm_.StopReading();                                     // its end is on its way...
  ASSERT_EQ(comm_.Open(link_.Port(), LineSettings{}), 1);  // ...when a new transfer opens
  comm_.StartReading();
  QTest::qWait(200);
  EXPECT_EQ(ends_, 0);
  EXPECT_TRUE(comm_.IsReading());
  instrument.Send("new");
  ASSERT_TRUE(QTest::qWaitFor([&] { return AllChunks() == "new"; }, 10000));

  comm_.StopReading();
  comm_.Close();  // closing ends the reading too, without an end notification
  QTest::qWait(200);
  EXPECT_EQ(ends_, 0);
}

TEST_F(UserCommTest, WritesTheWholeTextHoweverLong) {
  Instrument instrument(link_.FarEnd());
  ASSERT_EQ(comm_.Open(link_.Port(), LineSettings{}), 1);
  EXPECT_EQ(comm_.WriteString(u"ABC\r\n"), 5);
  Text longText;
  for (int i = 0; i < 400; ++i) longText += u"测点";
  EXPECT_EQ(comm_.WriteString(longText), 1600);
  bool sent = false;
  comm_.WhenSent([&] { sent = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return sent; }, 10000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return instrument.Received().size() == 1605; }, 10000));
  EXPECT_EQ(instrument.Received(), "ABC\r\n" + EncodeGbk(longText).bytes);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(UserCommTest, ADeviceThatCannotBeOpenedOrConfiguredIsReportedAndLeftClosed) {
  const QString missing = link_.Folder() + QStringLiteral("/ttyMissing");
  EXPECT_EQ(comm_.Open(missing, LineSettings{}), 0);
  const QString fifo = link_.Folder() + QStringLiteral("/fifo");
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  const auto openFiles = [] { return QDir(QStringLiteral("/proc/self/fd")).count(); };
  const auto before = openFiles();
  EXPECT_EQ(comm_.Open(fifo, LineSettings{}), 0);
  EXPECT_EQ(openFiles(), before);
  EXPECT_FALSE(comm_.IsOpen());
  const std::vector<QString> expected = {
      QStringLiteral("Error: Unable to open %1, Error No.=2").arg(missing),
      QStringLiteral("Error: 不能配置串行端口"),
  };
  EXPECT_EQ(messages_, expected);
}

TEST_F(UserCommTest, APortThatGoesAwayIsClosedWithAClearReason) {
  Instrument instrument(link_.FarEnd());
  ASSERT_EQ(comm_.Open(link_.Port(), LineSettings{}), 1);
  comm_.StartReading();
  instrument.Send("kept");
  ASSERT_TRUE(QTest::qWaitFor([&] { return AllChunks() == "kept"; }, 10000));
  link_.Stop();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !lost_.empty(); }, 10000));
  EXPECT_FALSE(comm_.IsOpen());
  EXPECT_FALSE(comm_.IsReading());
  EXPECT_TRUE(lost_[0].contains(link_.Port())) << lost_[0].toStdString();
  EXPECT_EQ(ends_, 0);
}

}  // namespace
}  // namespace qlx
