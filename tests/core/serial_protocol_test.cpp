#include <gtest/gtest.h>

#include "comm/download.h"
#include "comm/line_settings.h"
#include "comm/upload_format.h"
#include "comm/upload_transmission.h"
#include "test_hosts.h"
#include "worktext/gbk_codec.h"

namespace qlx {
namespace {

TEST(DownloadPoints, QuestionMarksThenUThenXFromOneSearchPosition) {
  const std::pair<Text, int> cases[] = {
      {u"abc?efg?U", 3},  // '?' at 3 and 7, 'U' at 8
      {u"xU?", 1},        // only the '?': no 'U' or 'x' behind it
      {u"?aUbx", 2},      // a '?' at index 0 ends the '?' count; 'U' and 'x' search from 0
      {u"aUb?", 1},       // the 'U' stands before the last '?'
      {u"axxx", 3},      {u"x", 0}, {u"", 0}, {u"a?b?cUdUexfx", 6},
  };
  for (const auto& [chunk, points] : cases) {
    EXPECT_EQ(CountDownloadPoints(chunk), points) << testing::PrintToString(chunk);
  }
}

TEST(UploadPoints, EveryXBehindTheFirstPosition) {
  EXPECT_EQ(CountUploadPoints(u"xx"), 0);  // found at index 0: the count stops there
  EXPECT_EQ(CountUploadPoints(u"a xbx\r\n"), 2);
  EXPECT_EQ(CountUploadPoints(u"\x02+P1        _ x+000001000_ y+000002000_ z+000003000_"), 1);
}

std::string Bytes(TextView text) { return EncodeGbk(text).bytes; }

TEST(DownloadReceiver, DecodesAcrossChunksKeepsZeroBytesAndDropsLeadingLineFeeds) {
  const std::string name = Bytes(u"测点");  // B2 E2 B5 E3
  DownloadReceiver receiver;
  EXPECT_EQ(receiver.Receive("A" + name.substr(0, 3)).text, u"A测");
  EXPECT_EQ(receiver.Receive(name.substr(3) + "\r").text, u"点\r");
  EXPECT_EQ(receiver.Receive(std::string("\n\nb\0c\n", 6)).text, Text(u"b\0c\n", 4));
  const ReceivedChunk lineFeeds = receiver.Receive("\n\n");
  EXPECT_EQ(lineFeeds.text, u"");
  EXPECT_EQ(lineFeeds.points, 0);
  EXPECT_FALSE(receiver.Ended());
  EXPECT_EQ(receiver.BytesReceived(), 14u);
}

TEST(DownloadReceiver, QuitIsDataAndTheEndMarkChunkIsTakenWhole) {
  for (const char mark : {'\x04', '\x1A'}) {
    DownloadReceiver receiver;
    const ReceivedChunk quit = receiver.Receive("QUIT");
    EXPECT_EQ(quit.text, u"QUIT");
    EXPECT_FALSE(quit.endMark);
    const ReceivedChunk last = receiver.Receive(std::string("a?bx") + mark + "cUd");
    EXPECT_TRUE(last.endMark);
    EXPECT_EQ(last.text, Text(u"a?bx") + static_cast<char16_t>(mark) + u"cUd");
    EXPECT_EQ(last.points, 2);  // the x stands before the U
    EXPECT_TRUE(receiver.Ended());
    const ReceivedChunk after = receiver.Receive("more?U");
    EXPECT_EQ(after.text, u"");
    EXPECT_EQ(after.points, 0);
    EXPECT_EQ(receiver.BytesReceived(), 12u);
  }
}

TEST(DownloadReceiver, ALeadByteWithoutItsPartnerIsReplacedAtTheEnd) {
  DownloadReceiver ended;
  EXPECT_EQ(ended.Receive("a\x04\xB2").text, u"a\x04\uFFFD");
  DownloadReceiver stopped;
  EXPECT_EQ(stopped.Receive("a\xB2").text, u"a");
  EXPECT_EQ(stopped.Finish(), u"\uFFFD");
}

TEST(DownloadReceiver, DefaultNames) {
  EXPECT_EQ(DownloadDefaultName(DownloadKind::TotalStation), u"科洛瑞全站仪.LX5");
  EXPECT_EQ(DownloadDefaultName(DownloadKind::Level), u"科洛瑞电子水准仪.LV1");
}

TEST(LineSettings, DialogIndicesMapToLineParameters) {
  LineSettings last;
  last.port = 2;
  last.baud = 4800;
  last.parity = Parity::Even;
  struct Case {
    CommIndices indices;
    int port;
    std::uint32_t baud;
    Parity parity;
    int dataBits;
    StopBits stopBits;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 0}, 0, 1200, Parity::Odd, 8, StopBits::One},
      {{4, 4, 1, 1, 1}, 4, 19200, Parity::Even, 7, StopBits::Two},
      {{1, 3, 2, 0, 0}, 1, 9600, Parity::None, 8, StopBits::One},
      // Out of range: port, baud and parity stay as the last transfer had them.
      {{-1, 5, 3, -1, 7}, 2, 4800, Parity::Even, 7, StopBits::Two},
  };
  for (const Case& c : cases) {
    const LineSettings s = ApplyCommIndices(last, c.indices);
    EXPECT_EQ(s.port, c.port);
    EXPECT_EQ(s.baud, c.baud);
    EXPECT_EQ(s.parity, c.parity);
    EXPECT_EQ(s.dataBits, c.dataBits);
    EXPECT_EQ(s.stopBits, c.stopBits);
  }
  EXPECT_EQ(BitsPerCharacter(LineSettings{}), 10);
  EXPECT_EQ(BitsPerCharacter(ApplyCommIndices({}, {0, 0, 0, 1, 1})), 11);
}

TEST(LineSettings, StoredEntriesReadAsTruncatedNumbers) {
  const std::pair<Text, int> cases[] = {
      {u"3", 3}, {u"3.7", 3}, {u"-1", -1}, {u" 7", 7}, {u"abc", 0}, {u"", 0}, {u"1e9", -1},
  };
  for (const auto& [stored, index] : cases) {
    EXPECT_EQ(CommIndexFromText(stored), index) << testing::PrintToString(stored);
  }
}

std::vector<UploadFrame> AllFrames(Text text) {
  UploadFrames frames(std::move(text));
  std::vector<UploadFrame> all;
  while (auto frame = frames.Next()) all.push_back(*frame);
  return all;
}

TEST(UploadFrames, StartFirstRecordTrimmedLinesAndEndWithTheirPauses) {
  const auto frames = AllFrames(u"\r\n  P1,x1 \r\n\r\n \t\r\nxP2\r\n\r\n");
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_EQ(frames[0].kind, FrameKind::Start);
  EXPECT_EQ(frames[0].text,
            u"\x02"
            u"F00F000\x03\r\n");
  EXPECT_EQ(frames[0].pauseAfterMs, 1000);
  EXPECT_EQ(frames[1].kind, FrameKind::FirstRecord);
  EXPECT_EQ(Bytes(frames[1].text).substr(0, 5), "\x02\xB2\xE2\xB5\xE3");
  EXPECT_EQ(frames[1].text.size(), 42u);
  EXPECT_EQ(frames[1].pauseAfterMs, 100);
  EXPECT_EQ(frames[2].text, u"P1,x1\r\n");
  EXPECT_EQ(frames[2].points, 1);
  EXPECT_EQ(frames[2].pauseAfterMs, 100);
  EXPECT_EQ(frames[3].text, u"xP2\r\n");
  EXPECT_EQ(frames[3].points, 0);
  EXPECT_EQ(frames[4].kind, FrameKind::End);
  EXPECT_EQ(frames[4].text, u"\x02\x04\x03\r\n");

  EXPECT_EQ(AllFrames(u" \r\n ").size(), 3u);
}

TEST(UploadFrames, AnUploadTextOfNBlocksSendsNPlusThreeFrames) {
  Text stream = u"_";
  OverlongNumbers overlong({});
  for (int i = 0; i < 30; ++i) {
    AppendUploadRecord(stream, u"P" + Text(1, static_cast<char16_t>(u'0' + i % 10)), u"1.5", u"2",
                       u"-3", overlong);
  }
  TextSink blocks;
  BuildUploadBlocks(stream, blocks);
  const auto frames = AllFrames(blocks.text);
  ASSERT_EQ(frames.size(), 12u + 3u);  // 1 + 30 x 51 characters: 12 blocks
  int points = 0;
  for (const auto& frame : frames) points += frame.points;
  EXPECT_EQ(points, 30);
  EXPECT_EQ(frames[2].text.size(), 136u);
}

}  // namespace
}  // namespace qlx
