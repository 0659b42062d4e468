#include <gtest/gtest.h>

#include <vector>

#include "formats/format_template.h"

namespace qlx {
namespace {

// A double-click on an item of the element list (E) or the separator list (S).
struct Click {
  bool element;
  std::size_t index;
};
Click E(std::size_t i) { return {true, i}; }
Click S(std::size_t i) { return {false, i}; }

enum : std::size_t { kText, kCode, kHa, kV, kSD, kHD, kHi, kRi, kSetp, kDirp };
enum : std::size_t { kX = 2, kY = 3, kH = 4 };
enum : std::size_t { kComma, kSemicolon, kBlank, kLineBreak };

Text Design(FormatMode mode, std::initializer_list<Click> clicks) {
  Text format;
  for (const Click& c : clicks) {
    if (c.element) {
      AppendElementItem(format, ElementItems(mode)[c.index]);
    } else {
      AppendSeparatorItem(format, SeparatorItems()[c.index]);
    }
  }
  return format;
}

Text Expand(TextView format, std::initializer_list<TemplateElement> elements) {
  Text out;
  ExpandTemplate(format, std::vector<TemplateElement>(elements), out);
  return out;
}

const std::initializer_list<TemplateElement> kP1 = {{u"Text", u"P1"}, {u"Code", u"TREE"}};

TEST(FormatDesigner, ListsAndCaptionsFollowTheMode) {
  EXPECT_EQ(ElementItems(FormatMode::RawObservations).size(), 10u);
  EXPECT_EQ(ElementItems(FormatMode::Coordinates).size(), 5u);
  EXPECT_EQ(SeparatorItems().size(), 11u);
  EXPECT_EQ(ElementItems(FormatMode::RawObservations)[kHa], u"水平角  <Ha>");
  EXPECT_EQ(ElementItems(FormatMode::Coordinates)[kX], u"坐    标  <X>");
  EXPECT_EQ(SeparatorItems()[kComma], u"逗        号  < , >");
  EXPECT_EQ(SeparatorItems()[5], u"百  分  号  <%>");
  EXPECT_EQ(FormatCaption(FormatMode::RawObservations), u"原始观测数据格式设置");
  EXPECT_EQ(FormatCaption(FormatMode::Coordinates), u"坐标数据格式设置");
}

TEST(FormatDesigner, ElementDoubleClicksAppendTheBracketedName) {
  EXPECT_EQ(Design(FormatMode::RawObservations, {E(kText), E(kCode), E(kHa), E(kV), E(kSD), E(kHD),
                                                 E(kHi), E(kRi), E(kSetp), E(kDirp)}),
            u"<Text><Code><Ha><V><SD><HD><Hi><Ri><Setp><Dirp>");
  EXPECT_EQ(Design(FormatMode::Coordinates, {E(kText), E(kCode), E(kX), E(kY), E(kH)}),
            u"<Text><Code><X><Y><H>");
  Text typed = u"typed ";
  AppendElementItem(typed, u"no bracket");
  EXPECT_EQ(typed, u"typed <");
}

TEST(FormatDesigner, EachSeparatorAppendsItsItemAndWritesItsCharacter) {
  struct Case {
    TextView appended;
    TextView written;
  };
  const Case cases[] = {
      {u"< , >", u","}, {u"< ; >", u";"},   {u"<   >", u" "}, {u"\r\n<换行>", u"\n"},
      {u"< : >", u":"}, {u"<%>", u"%"},     {u"<+>", u"+"},   {u"< - >", u"-"},
      {u"< * >", u"*"}, {u"< \\ >", u"\\"}, {u"< / >", u"/"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Text separator;
    AppendSeparatorItem(separator, SeparatorItems()[i]);
    EXPECT_EQ(separator, cases[i].appended) << i;
    const Text format = u"<Text>" + separator + u"<Code>";
    EXPECT_EQ(Expand(format, kP1), u"P1" + Text(cases[i].written) + u"TREE\n") << i;
  }
}

TEST(ExpandTemplate, WorkedExamples) {
  const auto raw = FormatMode::RawObservations;
  struct Case {
    Text format;
    TextView expected;
  };
  const Case cases[] = {
      {Design(raw, {E(kText), S(kComma), E(kCode)}), u"P1,TREE\n"},
      {Design(raw, {E(kText), S(kBlank), E(kCode)}), u"P1 TREE\n"},
      {Design(raw, {E(kText), S(kComma), S(kLineBreak), E(kCode)}), u"P1,\nTREE\n"},
      {Design(raw, {S(kLineBreak), E(kText)}), u"\nP1\n"},
      {Design(FormatMode::Coordinates, {E(kText), S(kComma), E(kX)}), u"P1,X\n"},
      {u"", u"\n"},
      {u"<Text>,<Code>", u"P1<Code\n"},  // only bracketed items are recognised
      {u"<text>", u"text\n"},
      {u"< Text >", u"Text\n"},  // the blank stays in the name
      {u"<<Code>", u"<Code\n"},
      {u"<  \t >", u" \n"},
      {u"just words", u"ust words\n"},
      {u">>", u"\n"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(Expand(cases[i].format, kP1), cases[i].expected) << i;
  }
}

TEST(TemplatePieces, TakePiecesUpToEachClosingBracket) {
  TextView format = u"<Text>\r\n<换行>< , >tail";
  std::vector<std::pair<Text, Text>> pieces;
  while (!format.empty()) {
    const TemplatePiece p = NextTemplatePiece(format);
    pieces.emplace_back(p.piece, p.item);
  }
  const std::vector<std::pair<Text, Text>> expected = {
      {u"<Text", u"Text"}, {u"<换行", u"换行"}, {u"< ,", u" ,"}, {u"tail", u"ail"}};
  EXPECT_EQ(pieces, expected);
}

}  // namespace
}  // namespace qlx
