#include "worktext/text_utils.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cstdint>
#include <limits>
#include <string>

namespace qlx {
namespace {

struct LineCase {
  Text text;
  Text line;
  Text rest;
};

TEST(NextLine, SplitsAtFirstLfElseCrAndTrimsTheRest) {
  const LineCase cases[] = {
      {u"A\r\nB", u"A\r", u"B"},
      {u"A\rB\r\nC", u"A\rB\r", u"C"},
      {u"A\rB", u"A", u"B"},
      {u"A\r\n\r\n  ", u"A\r", u""},
      {u"A", u"A", u""},
      {u"", u"", u""},
      {u"A\n\n  B\r\n", u"A", u"B"},
      {u"\nB", u"", u"B"},
  };
  for (const auto& c : cases) {
    LineReader reader(c.text);
    EXPECT_EQ(reader.NextLine(), c.line) << "on " << testing::PrintToString(c.text);
    EXPECT_EQ(reader.Rest(), c.rest) << "on " << testing::PrintToString(c.text);
  }
}

TEST(NextLine, WalksCrOnlyTextsAndTheLastLfCorrectly) {
  // After the last LF is used, the remaining lines split at CR.
  LineReader reader(u"a\r\nb\rc\rd");
  std::vector<Text> lines;
  while (!reader.AtEnd()) lines.emplace_back(reader.NextLine());
  EXPECT_EQ(lines, (std::vector<Text>{u"a\r", u"b", u"c", u"d"}));
}

struct TokenCase {
  Text text;
  char separator;
  Text token;
  Text rest;
};

TEST(NextToken, TakesTrimmedTokenAndStripsLfThenCrFromTheRest) {
  const TokenCase cases[] = {
      {u" ab _cd", '_', u"ab", u"cd"},
      {u"abc", '_', u"abc", u""},
      {u"", '_', u"", u""},
      {u"x_\r\ny", '_', u"x", u"\ny"},
      {u"x_\n\ry", '_', u"x", u"y"},
      {u"x_\n\n\r\r y", '_', u"x", u" y"},
      {u"a,b,c", ',', u"a", u"b,c"},
      {u"\u3000P1\u3000,", ',', u"P1", u""},
  };
  for (const auto& c : cases) {
    TextView rest = c.text;
    EXPECT_EQ(NextToken(rest, c.separator), c.token) << testing::PrintToString(c.text);
    EXPECT_EQ(rest, c.rest) << testing::PrintToString(c.text);
  }
}

TEST(NextToken, SeparatorAbove127IsSignWidenedAndFindsOnlyItsWideTwin) {
  const char separator = static_cast<char>(0xA1);
  Text text = u"a\u00A1b";
  TextView rest = text;
  EXPECT_EQ(NextToken(rest, separator), u"a\u00A1b");
  Text widened = u"a";
  widened.push_back(static_cast<char16_t>(0xFFA1));
  widened += u"b";
  rest = widened;
  EXPECT_EQ(NextToken(rest, separator), u"a");
  EXPECT_EQ(rest, u"b");
}

TEST(ParseNumber, FollowsCLocaleAtof) {
  const std::pair<Text, double> cases[] = {
      {u"+0012345", 12345}, {u"12a3", 12},     {u"", 0},    {u"  -5", -5}, {u"1.5e3", 1500},
      {u"abc", 0},          {u"-0.25", -0.25}, {u"\t7", 7}, {u"1,5", 1},   {u".5", 0.5},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_DOUBLE_EQ(ParseNumber(text), value) << testing::PrintToString(text);
  }
}

TEST(ParseNumber, OnlyTheDecimalFormIsANumber) {
  const std::pair<Text, double> cases[] = {
      {u"inf", 0},
      {u"-INF", 0},
      {u"nan", 0},
      {u"infinity", 0},
      {u"0x1p4", 0},
      {u"-0X10", 0},
      {u"1e400", 0},
      {u"-1e309", 0},
      {u"1e", 1},
      {u"2e+", 2},
      {u"5.", 5},
      {u"+.5e1", 5},
      {u".", 0},
      {u"-.e1", 0},
      {u" \v-2.5E-1x", -0.25},
      {u"1234567890123456", 1234567890123456},
      {u"12.5e2_3", 1250},
      {u"7e-2", 0.07},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_DOUBLE_EQ(ParseNumber(text), value) << testing::PrintToString(text);
  }
}

// Decimals of up to 15 digits are read without from_chars: the same double to the last bit.
TEST(ParseNumber, DecimalsAsFromCharsReadsThem) {
  for (int i = 0; i < 200000; ++i) {
    std::string text = std::to_string(i * 7919 % 1000003);
    text.insert(text.size() - std::min<std::size_t>(text.size(), i % 9), ".");
    text.insert(0, std::string(i % 3, '0'));
    double expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    const double value = ParseNumber(Text(text.begin(), text.end()));
    ASSERT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected)) << text;
  }
}

TEST(ParseNumber, ReadsLowEightBitsOfEachCharacter) {
  Text text = u"1";
  text.push_back(static_cast<char16_t>(0x4E00 | '2'));  // low byte '2'
  EXPECT_DOUBLE_EQ(ParseNumber(text), 12);
}

TEST(ParseNumber, IgnoresProcessLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = old ? old : "C";
  // The last is how Windows names one.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
      std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr &&
      std::setlocale(LC_NUMERIC, "German_Germany.1252") == nullptr) {
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  ASSERT_EQ(*std::localeconv()->decimal_point, ',');
  EXPECT_DOUBLE_EQ(ParseNumber(u"1.5"), 1.5);
  EXPECT_EQ(FormatFixed(1.5, 3), u"1.500");
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ParseNumber, ConvertsOnlyTheFirst99Characters) {
  Text text(99, u'1');
  text += u"999";
  const double value = ParseNumber(text);
  EXPECT_DOUBLE_EQ(value, ParseNumber(Text(99, u'1')));
  EXPECT_DOUBLE_EQ(ParseNumber(Text(100000, u'0') + u"5"), 0);
}

TEST(Format, FixedDecimalsAsPrintf) {
  EXPECT_EQ(FormatFixed(1234.567, 3), u"1234.567");
  EXPECT_EQ(FormatFixed(-2.5, 3), u"-2.500");
  EXPECT_EQ(FormatFixed(0.0005, 3), u"0.001");  // 0.0005 is stored just above the tie
  EXPECT_EQ(FormatFixed(0.0125, 3), u"0.013");
  EXPECT_EQ(FormatFixed(45.302, 4), u"45.3020");
  EXPECT_EQ(FormatFixed(-0.0001, 3), u"-0.000");
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity(), 3), u"0.000");
  EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::quiet_NaN(), 4), u"0.0000");
  Text out;
  AppendInt(out, -42);
  EXPECT_EQ(out, u"-42");
}

TEST(StringOperations, SubstringClampsLikeTheConversionsExpect) {
  EXPECT_EQ(Sub(u"abcdef", -3, 2), u"ab");
  EXPECT_EQ(Sub(u"abcdef", 2, -1), u"");
  EXPECT_EQ(Sub(u"abcdef", 4, 10), u"ef");
  EXPECT_EQ(Sub(u"abc", 7, 1), u"");
  EXPECT_EQ(From(u"abc", 1), u"bc");
  EXPECT_EQ(From(u"abc", 3), u"");
  EXPECT_EQ(Trim(u" \t\r\n\v\f\u3000x y\u00A0 "), u"x y");
}

}  // namespace
}  // namespace qlx

namespace qlx {
namespace {

// Eight units are tested at a time: a hit must be found in every lane and in the tail after the
// last whole group, and a unit that only shares the low byte is no hit.
TEST(FindEither, FindsTheFirstHitInEveryPositionOfAGroupAndOfTheTail) {
  for (std::size_t size = 0; size <= 19; ++size) {
    for (std::size_t hit = 0; hit <= size; ++hit) {
      Text text(size, u'\u4e0a');  // low byte 0x0A, as LF
      if (hit < size) text[hit] = u'\n';
      if (hit + 1 < size) text[hit + 1] = u'\r';
      EXPECT_EQ(FindEither(text, u'\r', u'\n'), hit) << size << " " << hit;
      EXPECT_EQ(Contains(text, u'\n'), hit < size) << size << " " << hit;
    }
  }
}

}  // namespace
}  // namespace qlx
