#include "records/instrument_stream.h"

#include <gtest/gtest.h>

#include <vector>

namespace qlx {
namespace {

// The framed form of a data piece: a start character, the piece, five end characters.
Text Framed(TextView data) { return Text(u"\x02") + Text(data) + u"FFFFF"; }

TEST(JoinFrames, StripsFramesAndLosesLastCharacterOfTheUnterminatedLastLine) {
  const Text work = Framed(u"H_+P1_ x1234567_ y2345678_ z1") + u"\r\n" + Framed(u"2345_ ");
  EXPECT_EQ(JoinFrames(work), u"H_+P1_ x1234567_ y2345678_ z12345_");
}

TEST(JoinFrames, ShortLinesContributeNothing) {
  EXPECT_EQ(JoinFrames(u"abc\r\nxyz"), u"");
  EXPECT_EQ(JoinFrames(u"123456\r\nzzzz"), u"");  // 7 characters with their CR: nothing
  EXPECT_EQ(JoinFrames(u"S1FFFFF\r\n"), u"1");    // 8 characters ending in CR: one
}

TEST(CutRecords, CommaClosesARecordAndTheNextPieceJoinsIt) {
  EXPECT_EQ(CutRecords(u"A_B,C_D"), u"A_BC\rD\r");
  EXPECT_EQ(CutRecords(u"AB"), u"AB\r");
  EXPECT_EQ(CutRecords(u" a , b _c"), u"ab\rc\r");
  EXPECT_EQ(CutRecords(u""), u"");
}

TEST(RecordKind, StationBeforeOtherBeforePoint) {
  EXPECT_EQ(KindOf(u"+K1_)x"), RecordKind::Station);
  EXPECT_EQ(KindOf(u"+K1_)x<y"), RecordKind::Station);
  EXPECT_EQ(KindOf(u"<z"), RecordKind::Other);
  EXPECT_EQ(KindOf(u"+P1_x"), RecordKind::Point);
}

TEST(LeadingFieldRule, DropsFirstFieldOnlyWhenQuoteFollowsTheFirstCharacter) {
  EXPECT_EQ(ApplyLeadingFieldRule(u"A_'P1_c"), u"'P1_c");
  EXPECT_EQ(ApplyLeadingFieldRule(u"'P1_c"), u"'P1_c");
  EXPECT_EQ(ApplyLeadingFieldRule(u"+P1_c"), u"+P1_c");
}

TEST(MeasuredPoint, ReadsNineCharacterGroupsAndShortGroups) {
  const CoordinatePoint p = ReadMeasuredPoint(u"+P1_c 001234567002345678000012345_+5");
  EXPECT_EQ(p.name, u"P1");
  EXPECT_EQ(p.code, u"5");
  EXPECT_DOUBLE_EQ(p.x, 1234.567);
  EXPECT_DOUBLE_EQ(p.y, 2345.678);
  EXPECT_DOUBLE_EQ(p.h, 12.345);
  const CoordinatePoint cut = ReadMeasuredPoint(u"+P2_c 0000000010000002");
  EXPECT_DOUBLE_EQ(cut.x, 1.0 / 1000);
  EXPECT_DOUBLE_EQ(cut.y, 2.0 / 1000);
  EXPECT_DOUBLE_EQ(cut.h, 0);
  EXPECT_EQ(cut.code, u"");
}

TEST(CoordinateStream, MissingTrailingFieldsAreEmptyOrZero) {
  std::vector<Text> names;
  std::vector<double> hs;
  WalkCoordinateStream(u"H_+P1_x1_y2_z3_+P2_x9", [&](const CoordinatePoint& p) {
    names.emplace_back(p.name);
    hs.push_back(p.h);
  });
  EXPECT_EQ(names, (std::vector<Text>{u"P1", u"P2"}));
  EXPECT_EQ(hs, (std::vector<double>{0.003, 0}));
  int points = 0;
  WalkCoordinateStream(u"no separator at all", [&](const CoordinatePoint&) { ++points; });
  EXPECT_EQ(points, 0);
}

}  // namespace
}  // namespace qlx
