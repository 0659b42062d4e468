#include "comm/upload_format.h"

#include <gtest/gtest.h>

#include "records/coordinate_files.h"
#include "test_hosts.h"
#include "worktext/line_ends.h"

namespace qlx {
namespace {

TEST(FormatUploadNumber, SignSixDigitsAndFraction) {
  const std::pair<Text, Text> cases[] = {
      {u"123.4", u"+000123400"},    {u"-0.05", u"-000000050"}, {u"7", u"+000007000"},
      {u"12.3456", u"+0000123456"}, {u"-0", u"+000000000"},    {u"-0.5", u"-000000500"},
      {u"123456.7", u"+123456700"}, {u"", u"+000000000"},      {u"12a", u"+00012a000"},
      {u" +5.25 ", u"+000005250"},  {u"1.2.3", u"+000001200"},
  };
  for (const auto& [input, field] : cases) {
    Text number = input;
    EXPECT_TRUE(FormatUploadNumber(number)) << testing::PrintToString(input);
    EXPECT_EQ(number, field) << testing::PrintToString(input);
  }
  Text tooLong = u"1234567.1";
  EXPECT_FALSE(FormatUploadNumber(tooLong));
  EXPECT_EQ(tooLong, u"");
}

TEST(UploadChecksum, XorOfLowOrTopEightBits) {
  EXPECT_EQ(UploadChecksum(u"abc"), u"096");
  EXPECT_EQ(UploadChecksum(u"\u6D4B"), u"218");  // 0xDA
  EXPECT_EQ(UploadChecksum(u"\u0100"), u"128");  // bit length 9: shifted by one
  EXPECT_EQ(UploadChecksum(u"\x05"), u"005");
  EXPECT_EQ(UploadChecksum(u""), u"000");
}

Text Block(TextView data, int digit) {
  Text piece(data);
  piece.append(128 - data.size(), u' ');
  AppendInt(piece, digit);
  return Text(u"\x02") + piece + UploadChecksum(piece) + u"\x03\r\n";
}

TEST(BuildUploadBlocks, FramesEvery128CharactersAndCountsDigitsModuloTen) {
  TextSink one;
  BuildUploadBlocks(u"_", one);
  EXPECT_EQ(one.text, Block(u"_", 0));
  EXPECT_EQ(one.text.substr(129, 4), u"0079");  // "_", 127 blanks, digit 0: checksum 079

  TextSink exact;
  BuildUploadBlocks(Text(128, u'a'), exact);
  EXPECT_EQ(exact.text, Block(Text(128, u'a'), 0));

  TextSink over;
  BuildUploadBlocks(Text(129, u'a'), over);
  EXPECT_EQ(over.text, Block(Text(128, u'a'), 0) + Block(u"a", 1));

  TextSink eleven;
  BuildUploadBlocks(Text(128 * 10 + 1, u'b'), eleven);
  EXPECT_EQ(eleven.text.size(), 11u * 136);
  EXPECT_EQ(eleven.text[10 * 136 + 129], u'0');
  EXPECT_EQ(eleven.text[9 * 136 + 129], u'9');
}

TEST(AppendUploadRecord, PadsNamesToTenAndReportsEachOverlongNumber) {
  Text stream = u"_";
  CommandReport report;
  AppendUploadRecord(stream, u" P1 ", u"1.5", u"2", u"-3.25", report);
  EXPECT_EQ(stream, u"_+P1        _ x+000001500_ y+000002000_ z-000003250_");
  EXPECT_TRUE(report.messages.empty());

  Text longName = u"_";
  AppendUploadRecord(longName, u"ABCDEFGHIJKL", u"1234567", u"0", u"7654321", report);
  EXPECT_EQ(longName, u"_+ABCDEFGHIJKL_ x_ y+000000000_ z_");
  ASSERT_EQ(report.messages.size(), 2u);
  EXPECT_EQ(report.messages[0].text, u"整数不能大于6位有效数字！");
  EXPECT_EQ(report.messages[0].caption, u"Error");
}

TEST(UploadConversions, CassAndControlFilesGiveTheSameBlocks) {
  TextSink cass;
  CommandReport report;
  ConvertCassToUpload(u"\r\nK1,c,512.345,3456.123,45.21\r\n\r\n控1,,2,1,3\r\n", {}, cass, report);
  TextSink control;
  ConvertControlToUpload(u"K1,3456.123,512.345,45.21\r\n控1,1,2,3", {}, control, report);
  const Text stream =
      u"_+K1        _ x+003456123_ y+000512345_ z+000045210_"
      u"+控1        _ x+000001000_ y+000002000_ z+000003000_";
  EXPECT_EQ(cass.text, Block(stream, 0));
  EXPECT_EQ(control.text, cass.text);
  EXPECT_EQ(cass.text.size(), 136u);
  EXPECT_TRUE(report.messages.empty());

  TextSink blank;
  ConvertCassToUpload(u"  \r\n ", {}, blank, report);
  EXPECT_EQ(blank.text, Block(u"_", 0));
}

TEST(UploadConversions, UploadTextReadsBackAsTheSamePoints) {
  const Text control =
      u"K1,3456.123,512.345,45.210\r\n控1,-1.000,2.500,-0.003\r\nP12345678901,7,8,9\r\n";
  Text points;
  for (int i = 0; i < 8; ++i) points += control;  // several blocks, frames cut inside fields
  TextSink upload;
  CommandReport report;
  ConvertControlToUpload(points, {}, upload, report);
  TextSink back;
  ConvertCoordToControl(upload.text, {}, back, report);
  Text expected;
  for (int i = 0; i < 8; ++i) {
    expected += u"K1,3456.123,512.345,45.210\r\n控1,-1.000,2.500,-0.003\r\n";
    expected += u"P12345678901,7.000,8.000,9.000\r\n";
  }
  EXPECT_EQ(back.text, expected);
}

}  // namespace
}  // namespace qlx
