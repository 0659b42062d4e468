#include <gtest/gtest.h>

#include "levelling/level_records.h"

namespace qlx {
namespace {

TEST(LevelRecords, HeaderRecords) {
  struct Case {
    std::u16string_view line;
    int mode;
    std::u16string_view date;
    std::u16string_view hour;
    std::u16string_view minute;
  };
  const Case cases[] = {
      {u"c,,,4,,,,,,,,,,,,,,,,,0805120830", 4, u"2008 年 05 月 12 日", u"08", u"30"},
      {u"c,,,24,,,,,,,,,,,,,,,,,0805120", 24, u"2008 年 05 月 12 日", u"0", u""},
      {u"x,1,2, 2a", 2, u"20 年  月  日", u"", u""},
      {u"c,,,-4", 0, u"20 年  月  日", u"", u""},
      {u"", 0, u"20 年  月  日", u"", u""},
  };
  for (const Case& c : cases) {
    LevelRecordReader reader(c.line);
    const LevelHeader header = ReadHeader(reader.Next());
    EXPECT_EQ(header.MeasureMode, c.mode) << testing::PrintToString(c.line);
    EXPECT_EQ(StartYear(header.start), c.date);
    EXPECT_EQ(header.start.hour, c.hour);
    EXPECT_EQ(header.start.minute, c.minute);
  }
}

TEST(LevelRecords, TheTitleLineIsTheFirstLineEvenWhenBlank) {
  for (const std::u16string_view text :
       {u"LEVEL\r\nc,,,2\r\ng,0,1", u"\r\nc,,,2\r\ng,0,1", u"LEVEL\r\n\r\n  c,,,2\r\ng,0,1"}) {
    LevelRecordReader reader(text);
    reader.SkipTitle();
    EXPECT_EQ(ReadHeader(reader.Next()).MeasureMode, 2) << testing::PrintToString(text);
    EXPECT_EQ(reader.Next().Kname, u"g");
    EXPECT_TRUE(reader.AtEnd());
  }
}

TEST(LevelRecords, SightingsAreHeldUntilTheirKindComesAgain) {
  Sightings held;
  const auto take = [&held](std::u16string_view line) {
    LevelRecordReader reader(line);
    return TakeSighting(reader.Next(), held);
  };
  EXPECT_TRUE(take(u"g,0,142356,25430"));
  EXPECT_TRUE(take(u"i,E7,138211,25210,,,,  BM2  ,x"));
  EXPECT_EQ(held.h1_D, 1.42356);
  EXPECT_EQ(held.h1_s, 25.430);
  EXPECT_EQ(held.q1_d, 1.38211);
  EXPECT_EQ(held.q1_s, 25.210);
  EXPECT_EQ(held.q1_name, u"BM2");
  EXPECT_EQ(held.E, u"E");
  EXPECT_FALSE(held.q2_d || held.q2_s || held.h2_d || held.h2_s);

  // Tags are compared exactly; other records change nothing.
  EXPECT_FALSE(take(u"G,I,1,1"));
  EXPECT_FALSE(take(u"x,I,1,1"));
  EXPECT_EQ(held.h1_D, 1.42356);
  EXPECT_EQ(held.E, u"E");

  EXPECT_TRUE(take(u"h,,abc"));
  EXPECT_EQ(held.h2_d, 0);
  EXPECT_EQ(held.h2_s, 0);
  EXPECT_EQ(held.E, u"");
  EXPECT_TRUE(take(u"i,I,1,2"));
  EXPECT_EQ(held.q1_name, u"");
  EXPECT_EQ(held.E, u"I");
}

TEST(LevelRecords, IntermediateSightsAndEndTimes) {
  LevelRecordReader reader(u"k,0,152310,31250,7,,,,K3\r\nw,,,,0805121015\r\nk");
  const IntermediateSight sight = ReadIntermediateSight(reader.Next());
  EXPECT_EQ(sight.reading, 1.5231);
  EXPECT_EQ(sight.distance, 31.25);
  EXPECT_EQ(sight.name, u"K3");
  const RecordTime end = ReadEndTime(reader.Next());
  EXPECT_EQ(end.hour, u"10");
  EXPECT_EQ(end.minute, u"15");
  const IntermediateSight bare = ReadIntermediateSight(reader.Next());
  EXPECT_EQ(bare.reading, 0);
  EXPECT_EQ(bare.name, u"");
}

}  // namespace
}  // namespace qlx
