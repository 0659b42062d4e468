#include <gtest/gtest.h>

#include "records/coordinate_files.h"
#include "test_hosts.h"
#include "worktext/line_ends.h"

namespace qlx {
namespace {

Text Convert(int id, TextView input) {
  TextSink sink;
  CommandReport report;
  FindCommand(id)->convert(Text(input), CommandParams{}, sink, report);
  EXPECT_TRUE(report.messages.empty());
  return sink.text;
}

// One framed line per piece; the last line keeps one padding blank, which the frame strip eats.
Text Framed(std::initializer_list<TextView> pieces) {
  Text work;
  for (TextView piece : pieces) work += Text(u"\x02") + Text(piece) + u"FFFFF\r\n";
  return work;
}

const Text kCoordinates =
    Framed({u"H_+P1_ x1234567_ y2345678_ z12345_+南1_x-1500_y", u"2500_z0_ "});
// Records end with a comma; the piece after it, up to the next "_", joins the record's last field.
const Text kMeasured =
    Framed({u"+K1_)station_<other_1,01_+P1_c 001234567002345678000012345_+5_1,02_",
            u"A_'Q2_c -00010000000000002000000003_+树_1,03_<other_2,04_+P3_c 1_ "});

struct Case {
  int id;
  const Text* input;
  Text expected;
};

TEST(CoordinateConversions, WriteCassAndControlLinesFromBothStreams) {
  const Case cases[] = {
      {32902, &kCoordinates, u"P1,,2345.678,1234.567,12.345\r\n南1,,2.500,-1.500,0.000\r\n"},
      {32899, &kCoordinates, u"P1,1234.567,2345.678,12.345\r\n南1,-1.500,2.500,0.000\r\n"},
      {32903, &kMeasured,
       u"P1,5,2345.678,1234.567,12.345\r\nQ2,树,0.002,-10.000,0.003\r\nP3,,0.000,0.001,0.000\r\n"},
      {32904, &kMeasured,
       u"P1,1234.567,2345.678,12.345\r\nQ2,-10.000,0.002,0.003\r\nP3,0.001,0.000,0.000\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Convert(c.id, *c.input), c.expected) << c.id;
}

TEST(CoordinateConversions, TextWithoutFramesOrSeparatorsGivesNothing) {
  EXPECT_EQ(Convert(32902, u"P1,,2345.678,1234.567,12.345\r\n"), u"");
  EXPECT_EQ(Convert(32903, u"\r\n \r\n"), u"");
}

TEST(CoordinateConversions, NamesWithCommasAreWrittenUnchanged) {
  EXPECT_EQ(Convert(32902, Framed({u"H_+a,b_x1_y2_z3_ "})), u"a,b,,0.002,0.001,0.003\r\n");
}

TEST(CoordinateConversions, InfNanAndHexadecimalFieldsReadAsZero) {
  EXPECT_EQ(Convert(32902, Framed({u"H_+P_xinf_ynan_z0x1p20_+Q_x1e400_y-infinity_z1_ "})),
            u"P,,0.000,0.000,0.000\r\nQ,,0.000,0.000,0.001\r\n");
}

TEST(CoordinateFileTransforms, ReorderFieldsAsTextAndSkipBlankLines) {
  const Case cases[] = {
      {32872, nullptr, u"P1,1234.567,2345.678,12.345\r\n"},
      {32873, nullptr, u"P1,,2345.678,1234.567,12.345\r\n"},
      {32911, nullptr, u"P1,5,1234.567,2345.678,12.345\r\n"},
  };
  const Text inputs[] = {u"\r\n  \r\nP1,5,2345.678,1234.567,12.345\r\n\r\n",
                         u"P1,1234.567,2345.678,12.345", u"P1,5,2345.678,1234.567,12.345\r\n"};
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Convert(cases[i].id, inputs[i]), cases[i].expected);
}

TEST(CoordinateFileTransforms, KeepDigitsAsWrittenAndTrimBlanks) {
  EXPECT_EQ(Convert(32911, u"P1 , 5 , 1.5 , 2.0 , 3.0"), u"P1,5,2.0,1.5,3.0\r\n");
  EXPECT_EQ(Convert(32872, u"P1,5,7"), u"P1,,7,\r\n");
  const Text once = Convert(32911, u"A,c,1,2,3\r\nB,,4,5,6\r\n");
  EXPECT_EQ(Convert(32911, once), u"A,c,1,2,3\r\nB,,4,5,6\r\n");
}

}  // namespace
}  // namespace qlx
