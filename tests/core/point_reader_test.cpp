#include "records/point_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "worktext/work_text_file.h"

namespace qlx {
namespace {

Text Sample(const char* name) {
  std::ifstream file(std::string(QLX_SAMPLES "/") + name, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return LoadWorkText(bytes).text;
}

// UTF-8 for failure messages.
std::string Utf8(TextView text) {
  std::string out;
  for (const char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// What was read, one point a line: line number, name, code, X, Y, H.
Text Dump(const PointReading& reading) {
  Text out;
  for (const SurveyPoint& p : reading.points) {
    AppendInt(out, static_cast<long long>(p.line));
    out += u":" + p.name + u"," + p.code;
    for (double v : {p.x, p.y, p.h}) {
      out += u",";
      AppendFixed(out, v, 3);
    }
    out += u"\n";
  }
  return out;
}

struct Case {
  const char* what;
  Text text;
  std::optional<PointTextKind> as;
  std::optional<PointTextKind> kind;
  Text points;  // read points, or a part of the reason when none are read
};

TEST(PointReader, RecognisesEachKindAndNothingElse) {
  const Case cases[] = {
      {"CASS sample: Y before X",
       Sample("points.DAT"),
       {},
       PointTextKind::Cass,
       u"1:K1,,3456.123,512.345,45.210\n2:K2,,3456.223,512.345,46.005\n"
       u"3:控1,GCP,3456.180,512.420,45.870\n4:南门,门,3456.010,512.388,44.980\n"},
      {"control sample: X before Y, no code",
       Sample("control.KZD"),
       {},
       PointTextKind::ControlPoints,
       u"1:K1,,3456.123,512.345,45.210\n2:K2,,3456.223,512.345,46.005\n"
       u"3:控1,,3456.180,512.420,45.870\n"},
      {"detail result read as such", Sample("detail_points.txt"), PointTextKind::DetailPoints,
       PointTextKind::DetailPoints, u"1:1001,TREE,3455.801,524.639,46.186\n"},
      {"coordinate data: a name split over two lines starts on the first",
       Sample("coordinates.LX5"),
       {},
       PointTextKind::CoordinateData,
       u"1:K1,,3456.123,512.345,45.210\n1:K2,,3456.223,512.345,46.005\n"
       u"1:控1,,3456.180,512.420,45.870\n2:P4,,3455.987,512.101,-1.250\n"
       u"2:南门,,3456.010,512.388,44.980\n"},
      {"measured coordinates: station and other records skipped",
       Sample("measured.LX5"),
       {},
       PointTextKind::MeasuredCoordinates,
       u"1:1001,树,3456.130,512.350,45.300\n2:1002,房角,3456.142,512.361,45.410\n"
       u"2:1003,TREE,3456.155,512.300,-0.120\n3:1004,路灯,3456.160,512.310,45.020\n"},
      {"blank lines and blanks around fields",
       u"\r\n\r\n K1 , 1.5 , -2 , 3 \r\n\r\nK2,4,5,6",
       {},
       PointTextKind::ControlPoints,
       u"3:K1,,1.500,-2.000,3.000\n5:K2,,4.000,5.000,6.000\n"},
      {"a YS file is not a CASS file", Sample("observations.YS"), {}, {}, u"第 1 行有 9 个字段"},
      {"raw observations are not measured coordinates",
       Sample("observations.LX5"),
       {},
       {},
       u"按测量坐标数据读：第 1 行：点“1001”的坐标“0012345m0”不是 9 位的毫米数"},
      {"empty", u" \r\n\r\n", {}, {}, u"工作文本是空的"},
      {"garbage", u"hello world\r\n", {}, {}, u"工作文本中没有点"},
      {"one bad line spoils a CASS file",
       u"P1,,1,2,3\r\nP2,,1,2x,3\r\n",
       {},
       {},
       u"第 2 行的第 4 个字段“2x”不是数字"},
      {"lines of four and five fields",
       u"P1,1,2,3\r\nP2,,1,2,3\r\n",
       {},
       {},
       u"第 2 行有 5 个字段，应有 4 个"},
      {"a CASS text asked for as coordinate data",
       Sample("points.DAT"),
       PointTextKind::CoordinateData,
       {},
       u"工作文本不是坐标数据：没有一个点"},
      {"99 digits are still one number",
       u"P1,," + Text(99, u'1') + u",2,3\r\n",
       {},
       PointTextKind::Cass,
       u"1:P1,,2.000,111111111111111"},
      {"100 digits are not read as a number of 99",
       u"P1,," + Text(100, u'1') + u",2,3\r\n",
       {},
       {},
       u"第 1 行的第 3 个字段“" + Text(100, u'1') + u"”不是数字"},
      {"nor are 100 digits of millimetres",
       u"\x02H_+P1_x" + Text(100, u'1') + u"_y2_z3\r\n",
       {},
       {},
       u"的坐标“" + Text(100, u'1') + u"”不是毫米数"},
      {"coordinate data cut short in its last point",
       u"\x02H_+P1_x1_y2_z3_+P2_x5FFFFF\r\n",
       {},
       {},
       u"点“P2”的坐标“”不是毫米数"},
  };
  for (const Case& c : cases) {
    const PointReading reading = ReadPoints(c.text, c.as);
    EXPECT_EQ(reading.kind, c.kind) << c.what;
    if (c.kind) {
      const Text dump = Dump(reading);
      EXPECT_EQ(Utf8(dump.substr(0, c.points.size())), Utf8(c.points)) << c.what;
    } else {
      EXPECT_TRUE(reading.points.empty()) << c.what;
      EXPECT_NE(reading.reason.find(c.points), Text::npos)
          << c.what << ": " << Utf8(reading.reason);
    }
  }
}

}  // namespace
}  // namespace qlx
