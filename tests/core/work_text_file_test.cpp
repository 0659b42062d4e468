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
  const Decoded loaded = LoadWorkText(bytes);
  EXPECT_EQ(loaded.text, u"P南方\r\n1\r\n2\r\n3");
  EXPECT_EQ(loaded.replaced, 0u);
  const Encoded saved = SaveForm(loaded.text);
  EXPECT_EQ(saved.bytes, "P\xC4\xCF\xB7\xBD\r\n1\r\n2\r\n3");
  EXPECT_EQ(saved.unmappable, 0u);
}

TEST(WorkTextFile, PiecesSplitInsideACharacterOrACrLfLoadAsWhole) {
  const std::string bytes = "A\r\n\xC4\xCF\r\nB";
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    WorkTextLoader loader;
    loader.Feed(std::string_view(bytes).substr(0, cut));
    loader.Feed(std::string_view(bytes).substr(cut));
    const Decoded loaded = loader.Finish();
    EXPECT_EQ(loaded.text, u"A\r\n南\r\nB") << "cut at " << cut;
    EXPECT_EQ(loaded.replaced, 0u);
  }
}

TEST(WorkTextFile, BadBytesAreReplacedAndCounted) {
  const Decoded loaded = LoadWorkText(
      "a\xFF"
      "b\xC4");  // 0xFF is no lead byte; C4 ends early
  EXPECT_EQ(loaded.text, u"a\uFFFDb\uFFFD");
  EXPECT_EQ(loaded.replaced, 2u);
  const Decoded badPair = LoadWorkText("\x81\x20z");  // a lead byte with an invalid trail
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
