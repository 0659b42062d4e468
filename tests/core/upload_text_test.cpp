#include "comm/upload_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "comm/upload_format.h"
#include "comm/upload_transmission.h"
#include "test_hosts.h"
#include "worktext/work_text_file.h"

namespace qlx {
namespace {

Text ControlToUpload(Text control) {
  TextSink sink;
  CommandReport report;
  ConvertControlToUpload(std::move(control), {}, sink, report);
  return sink.text;
}

Text SampleText(const char* name) {
  std::ifstream file(std::string(QLX_SAMPLES "/") + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return LoadWorkText(bytes.str()).text;
}

TEST(UploadCoordinateText, IsEveryNonBlankLineABlockOfTheUploadFormat) {
  // Eleven points fill several blocks; names hold Chinese and the letter x.
  Text control;
  for (int i = 0; i < 11; ++i) control += u"测x" + Text(1, char16_t(u'A' + i)) + u",1.5,2.5,3\r\n";
  const Text upload = ControlToUpload(control);
  ASSERT_GT(upload.size(), 3 * 136u);
  Text firstBlock = upload.substr(0, 136);

  Text lfOnly;
  for (const char16_t c : upload) {
    if (c != u'\r') lfOnly += c;
  }
  Text badDigit = firstBlock;
  badDigit[131] = u'a';  // in the checksum
  Text noEtx = firstBlock;
  noEtx[133] = u' ';
  Text edited = firstBlock;
  edited[5] = u'Q';  // by hand, its checksum now stale

  std::mt19937 random(16);
  std::string noise(4096, '\0');
  for (char& byte : noise) byte = static_cast<char>(random());

  const std::pair<Text, bool> cases[] = {
      {upload, true},
      {u"\r\n  " + firstBlock + u"\r\n \t \r\n" + upload + u"  ", true},
      {lfOnly, true},
      {edited, true},
      {u"", false},
      {u" \r\n\t\r\n", false},
      {firstBlock.substr(0, 134) + u"x\r\n", false},  // one character too many
      {firstBlock.substr(1), false},
      {badDigit, false},
      {noEtx, false},
      {upload + u"P1,1,2,3\r\n", false},
      {SampleText("level.LV1"), false},
      {SampleText("points.DAT"), false},
      {SampleText("coordinates.LX5"), false},
      {LoadWorkText(noise).text, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(IsUploadCoordinateText(cases[i].first), cases[i].second) << "case " << i;
  }
  EXPECT_EQ(NotUploadDataMessage().text, u"不是上载坐标数据");
}

TEST(UploadCoordinateText, PointTotalIsWhatTheDataLinesWillHaveCounted) {
  const Text upload =
      u"\r\n" + ControlToUpload(u"P1,1,2,3\r\nxx,4,5,6\r\nP3,7,8,9\r\nP4,1,1,1\r\n") + u" \r\n";
  UploadFrames frames(upload);
  int counted = 0;
  while (const auto frame = frames.Next()) counted += frame->points;
  EXPECT_EQ(CountUploadTextPoints(upload), counted);
  EXPECT_EQ(counted, 6);  // the name xx counts twice more
}

}  // namespace
}  // namespace qlx
