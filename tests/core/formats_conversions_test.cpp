#include <gtest/gtest.h>

#include "formats/custom_text.h"
#include "formats/raw_observation_file.h"
#include "test_hosts.h"
#include "worktext/line_ends.h"

namespace qlx {
namespace {

Text Convert(int id, TextView input, TextView format = {}) {
  TextSink sink;
  CommandReport report;
  CommandParams params;
  params.formatTemplate = format;
  FindCommand(id)->convert(Text(input), params, sink, report);
  EXPECT_TRUE(report.messages.empty());
  EXPECT_FALSE(report.failed);
  return sink.text;
}

// One framed line per piece; the last piece ends with a blank that the frame strip eats.
Text Framed(std::initializer_list<TextView> pieces) {
  Text work;
  for (TextView piece : pieces) work += Text(u"\x02") + Text(piece) + u"0157\x03\r\n";
  return work;
}

// An observation before any station; a station; an observation; a record of another kind; a
// station that drops its leading field and holds "<"; a second station right after it; an
// observation with a blank code, no horizontal distance and a padded target height.
const Text kRaw = Framed({
    u"+0999_c 0001000m0900000+0000000d0001000t_+PRE_1.6_,00_+K1_)ST_h1.5_+K2_,01_+1001_c 00123",
    u"45m0901000+0453020d0012340t_+TREE_1.600_,02_<NOTE_+1002_c 1m2+3d4t_,03_A_'K3_)ST<_h1.45_+",
    u"K1_,04_+K4_)ST_h2_+K5_,05_+2001_c 0000000m3595959+3595959d0_+ _ 1.5 _,06_ ",
});

TEST(RawObservationsToYs, CarryTheStationStateAndSkipOtherRecords) {
  EXPECT_EQ(Convert(32901, kRaw),
            u"0999,PRE,0.0000,90.0000,1.000,,1.6,,\r\n"
            u"1001,TREE,45.3020,90.1000,12.345,1.5,1.600,K1,K2\r\n"
            u"2001,,359.5959,359.5959,0.000,2,1.5,K4,K5\r\n");
}

TEST(RawObservationsToYs, InputWithoutObservationsGivesNothing) {
  EXPECT_EQ(Convert(32901, Framed({u"+K1_)ST_h1.5_+K2_,01_ "})), u"");
  EXPECT_EQ(Convert(32901, u" \r\n"), u"");
}

TEST(RawObservationsToCustom, ElementsTakeTheYsValues) {
  EXPECT_EQ(Convert(32890, kRaw, u"<Setp>< , ><Text>< , ><Ha>< , ><V>< , ><SD>"),
            u",0999,0.0000,90.0000,1.000\r\n"
            u"K1,1001,45.3020,90.1000,12.345\r\n"
            u"K4,2001,359.5959,359.5959,0.000\r\n");
  EXPECT_EQ(Convert(32890, kRaw, u"<HD>< ; ><Hi>< ; ><Ri>< ; ><Dirp>< ; ><Code><X>"),
            u"1.000;;1.6;;PREX\r\n12.340;1.5;1.600;K2;TREEX\r\n0.000;2;1.5;K5;X\r\n");
  EXPECT_EQ(Convert(32890, kRaw, u"<Text>\r\n<换行><Code>"),
            u"0999\r\nPRE\r\n1001\r\nTREE\r\n2001\r\n\r\n");
  EXPECT_EQ(Convert(32890, kRaw, u""), u"\r\n\r\n\r\n");
}

const Text kCoordinates = Framed({u"H_+P1_ x1234567_ y2345678_ z12345_+ P2 _x-1_y", u"0_z1_ "});
const Text kMeasured = Framed({u"+K1_)1.500_+K2_0,01_+P1_c 001234567002345678000012345_+5_,02_ "});

TEST(CoordinatesToCustom, BothStreamsWithTrimmedValues) {
  const TextView withCode = u"<Text>< , ><Code>< , ><X>< , ><Y>< , ><H>";
  EXPECT_EQ(Convert(32889, kCoordinates, u"<Text>< , ><X>< , ><Y>< , ><H>"),
            u"P1,1234.567,2345.678,12.345\r\nP2,-0.001,0.000,0.001\r\n");
  EXPECT_EQ(Convert(32889, kCoordinates, withCode),
            u"P1,,1234.567,2345.678,12.345\r\nP2,,-0.001,0.000,0.001\r\n");
  EXPECT_EQ(Convert(32887, kMeasured, withCode), u"P1,5,1234.567,2345.678,12.345\r\n");
  EXPECT_EQ(Convert(32887, kMeasured, u"<Text><   ><Ha>"), u"P1 Ha\r\n");
  EXPECT_EQ(Convert(32889, kCoordinates, u""), u"\r\n\r\n");
}

}  // namespace
}  // namespace qlx
