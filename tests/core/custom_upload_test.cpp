#include "comm/custom_upload.h"

#include <gtest/gtest.h>

#include "comm/upload_format.h"
#include "test_hosts.h"
#include "worktext/line_ends.h"

namespace qlx {
namespace {

// The upload text of a record stream, built by the block writer itself.
Text Blocks(TextView stream) {
  TextSink sink;
  BuildUploadBlocks(stream, sink);
  return sink.text;
}

struct Case {
  const char16_t* format;
  const char16_t* input;
  const char16_t* stream;
};

TEST(CustomToUpload, ReadsValuesByTheTemplatesPairs) {
  const Case cases[] = {
      // Text, comma, X, comma, Y, comma, H: the last value takes the rest of the line.
      {u"<Text>< , ><X>< , ><Y>< , ><H>", u"P1,1.5,2.5,3\r\nP2,4,5,6\r\n",
       u"_+P1        _ x+000001500_ y+000002500_ z+000003000_"
       u"+P2        _ x+000004000_ y+000005000_ z+000006000_"},
      // A blank separator reads up to a space; a line break separator reads a whole line.
      {u"<Text><   ><Code><   ><Y>\r\n<换行><X>< ; ><H>", u"A c 7\r\n8;9\r\n",
       u"_+A         _ x+000008000_ y+000007000_ z+000009000_"},
      // An item the template does not read is empty for every point, not the previous point's.
      {u"<Text>< , ><X>", u"P1,1\r\nP2,2\r\n",
       u"_+P1        _ x+000001000_ y+000000000_ z+000000000_"
       u"+P2        _ x+000002000_ y+000000000_ z+000000000_"},
      // Two elements in a row: the second is the separator of the first, so "X" ends the name
      // and "Y" is never read.
      {u"<Text><X>< , ><Y>", u"P1X7,8\r\n",
       u"_+P1        _ x+000000000_ y+000000000_ z+000000000_"
       u"+7,8       _ x+000000000_ y+000000000_ z+000000000_"},
  };
  for (const auto& c : cases) {
    TextSink out;
    CommandReport report;
    CommandParams params{c.format, {}};
    ASSERT_FALSE(CheckUploadTemplate(params)) << testing::PrintToString(Text(c.format));
    ConvertCustomToUpload(c.input, params, out, report);
    EXPECT_EQ(out.text, Blocks(c.stream)) << testing::PrintToString(Text(c.format));
  }
}

TEST(CustomToUpload, TemplateWithoutDataItemIsRefused) {
  for (const char16_t* format : {u"", u"< , >< ; >", u"<text>< , >", u"<Ha>< , ><V>"}) {
    const auto refusal = CheckUploadTemplate(CommandParams{format, {}});
    ASSERT_TRUE(refusal) << testing::PrintToString(Text(format));
    EXPECT_EQ(refusal->caption, u"Error");
    TextSink out;
    CommandReport report;
    ConvertCustomToUpload(u"P1,1,2,3", CommandParams{format, {}}, out, report);
    EXPECT_EQ(out.text, u"");
  }
}

}  // namespace
}  // namespace qlx
