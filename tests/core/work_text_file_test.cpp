#include "worktext/work_text_file.h"

#include <gtest/gtest.h>

namespace qlx {
namespace {

TEST(LineEnds, EachCrLfLoneCrAndLoneLfBecomesOneCrLf) {
  EXPECT_EQ(WithCrLf(u"A\rB\r"), u"A\r\nB\r\n");
  EXPECT_EQ(WithCrLf(u"A\r\nB\nC\n\rD"), u"A\r\nB\r\nC\r\n\r\nD");
  Text two;
  AppendWithCrLf(two, u"A\r");
  AppendWithCrLf(two, u"\nB");  // two insertions: two line ends
  EXPECT_EQ(two, u"A\r\n\r\nB");
}

TEST(WorkTextFile, LoadsGbkWithAnyLineEndsAndSavesCrLf) {
  // "南方" in GBK is C4 CF B7 BD.
  const std::string bytes = "P\xC4\xCF\xB7\xBD\r1\n2\r\n3";
  const LoadedText loaded = LoadWorkText(bytes);
  EXPECT_EQ(loaded.text, u"P南方\r\n1\r\n2\r\n3");
  EXPECT_EQ(loaded.replaced, 0u);
  const Encoded saved = SaveForm(loaded.text);
  EXPECT_EQ(saved.bytes, "P\xC4\xCF\xB7\xBD\r\n1\r\n2\r\n3");
  EXPECT_EQ(saved.unmappable, 0u);
}

// "南" is C4 CF in GBK, E5 8D 97 in UTF-8 and U+5357 in UTF-16. "路" is C2 B7 in GBK, which is
// also the UTF-8 of "·"; "房" is B7 BF in GBK; "测点" is E6 B5 8B E7 82 B9 in UTF-8 and "°" C2 B0.
struct EncodingCase {
  const char* name;
  std::string bytes;
  TextEncoding encoding;
  Text text;
};

const EncodingCase kEncodings[] = {
    {"GBK", "A\r\n\xC4\xCF\r\nB", TextEncoding::Gbk, u"A\r\n南\r\nB"},
    {"ASCII", "A\rB", TextEncoding::Gbk, u"A\r\nB"},
    {"路 alone in GBK", "P1,\xC2\xB7,1,2,3\r\n", TextEncoding::Gbk, u"P1,路,1,2,3\r\n"},
    {"路房 in GBK", "\xC2\xB7\xB7\xBF", TextEncoding::Gbk, u"路房"},
    {"测点 in UTF-8", "\xE6\xB5\x8B\xE7\x82\xB9", TextEncoding::Utf8, u"测点"},
    {"测点 with ° in UTF-8", "\xC2\xB0\xE6\xB5\x8B\xE7\x82\xB9", TextEncoding::Utf8, u"°测点"},
    {"UTF-8", "A\r\n\xE5\x8D\x97\r\nB", TextEncoding::Utf8, u"A\r\n南\r\nB"},
    {"UTF-8 with a mark", "\xEF\xBB\xBF\xE5\x8D\x97\n", TextEncoding::Utf8, u"南\r\n"},
    {"UTF-8 with a mark, two-byte characters only", "\xEF\xBB\xBF\xC2\xB7", TextEncoding::Utf8,
     u"·"},
    {"UTF-8 with a mark, ASCII only",
     "\xEF\xBB\xBF"
     "A",
     TextEncoding::Utf8, u"A"},
    {"UTF-16LE",
     std::string("\xFF\xFE"
                 "A\0\r\0\n\0\x57\x53",
                 10),
     TextEncoding::Utf16Le, u"A\r\n南"},
    {"UTF-16BE", std::string("\xFE\xFF\0A\0\r\x53\x57", 8), TextEncoding::Utf16Be, u"A\r\n南"},
    {"a mark alone", "\xFF\xFE", TextEncoding::Utf16Le, u""},
    // Valid UTF-8 up to a byte that is not: the whole text is GBK.
    {"UTF-8, then not", "\xC3\xA9\xC4\xCF", TextEncoding::Gbk, u"\u8305南"},
    {"UTF-8 cut at the end", "A\xE5\x8D\x97\xC4", TextEncoding::Gbk, u"A\u9357\u6916"},
};

TEST(WorkTextFile, TheEncodingIsDecidedOnLoadAndPiecesDoNotChangeIt) {
  for (const EncodingCase& c : kEncodings) {
    for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
      WorkTextLoader loader;
      loader.Feed(std::string_view(c.bytes).substr(0, cut));
      loader.Feed(std::string_view(c.bytes).substr(cut));
      const LoadedText loaded = loader.Finish();
      EXPECT_EQ(loaded.text, c.text) << c.name << ", cut at " << cut;
      EXPECT_EQ(loaded.encoding, c.encoding) << c.name << ", cut at " << cut;
      EXPECT_EQ(loaded.replaced, 0u) << c.name << ", cut at " << cut;
    }
  }
}

TEST(WorkTextFile, BadBytesOfADecidedEncodingAreReplacedAndCounted) {
  const LoadedText oddUtf16 =
      LoadWorkText(std::string("\xFF\xFE"
                               "A\0B",
                               5));
  EXPECT_EQ(oddUtf16.text, u"A\uFFFD");
  EXPECT_EQ(oddUtf16.replaced, 1u);
  // Past a long stretch of valid UTF-8 the text stays UTF-8, and a bad byte is one replacement.
  std::string long_utf8;
  while (long_utf8.size() < (2 << 20)) long_utf8 += "\xE5\x8D\x97";
  const LoadedText late = LoadWorkText(long_utf8 +
                                       "\xFF"
                                       "A");
  EXPECT_EQ(late.encoding, TextEncoding::Utf8);
  EXPECT_EQ(late.replaced, 1u);
  EXPECT_EQ(late.text.substr(late.text.size() - 3), u"南\uFFFDA");
  // Two-byte sequences, however many, are no evidence: the long stretch counts from the first
  // character of three bytes.
  std::string twoByteOnly;
  while (twoByteOnly.size() < (2 << 20)) twoByteOnly += "\xC2\xB7";
  EXPECT_EQ(LoadWorkText(twoByteOnly).encoding, TextEncoding::Gbk);
  EXPECT_EQ(LoadWorkText(twoByteOnly + "\xE5\x8D\x97").encoding, TextEncoding::Utf8);
  EXPECT_EQ(ReplacedBytesWarning(1, late.encoding),
            u"警告：1 个字节不是有效的 UTF-8 编码，已替换为 \uFFFD。");
  EXPECT_EQ(EncodingNotice(TextEncoding::Utf16Le),
            u"已按 UTF-16LE 编码读入；保存时写为 GBK 编码。");
  EXPECT_EQ(EncodingNotice(TextEncoding::Gbk), u"");
}

TEST(WorkTextFile, BadBytesAreReplacedAndCounted) {
  const LoadedText loaded = LoadWorkText(
      "a\xFF"
      "b\xC4");  // 0xFF is no lead byte; C4 ends early
  EXPECT_EQ(loaded.text, u"a\uFFFDb\uFFFD");
  EXPECT_EQ(loaded.replaced, 2u);
  const LoadedText badPair = LoadWorkText("\x81\x20z");  // a lead byte with an invalid trail
  EXPECT_EQ(badPair.replaced, 1u);
  EXPECT_EQ(badPair.text.back(), u'z');
}

TEST(WorkTextFile, CharactersOutsideGbkAreCountedWhenSaved) {
  const Encoded saved = SaveForm(u"a\U0001F600b\uFFFD");
  EXPECT_EQ(saved.bytes, "a?b?");
  EXPECT_EQ(saved.unmappable, 2u);
}

}  // namespace
}  // namespace qlx
