#include "dxf/dxf_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "python_reader.h"

namespace qlx {
namespace {

class FileSink : public ByteSink {
 public:
  explicit FileSink(const std::filesystem::path& path) : file_(path, std::ios::binary) {}
  void Write(std::string_view bytes) override { file_.write(bytes.data(), std::ssize(bytes)); }

 private:
  std::ofstream file_;
};

// What python3-ezdxf reads back from the file, and any complaint it makes.
std::string ReadBack(const std::filesystem::path& path) {
  const ReaderOutput read = RunPythonReader("dxf_summary.py", path);
  return read.out + read.err;
}

TEST(DxfWriter, AnIndependentReaderFindsPointsNamesHeightsAndLayers) {
  // B lies 100 m north and 50 m east of A; C's code differs from B's in case only.
  const SurveyPoint points[] = {
      {u"A", u"", 1000, 2000, 50, 1},
      {u"控1", u"TREE", 1100, 2050, 51.5, 2},
      {u"南门", u"tree", 990, 1990, -1.25, 3},
      {u"P/4", u"电杆/木", 1000.5, 2000.25, 0, 4},
  };
  const auto path = std::filesystem::temp_directory_path() / "qlx_dxf_writer_test.dxf";
  {
    FileSink sink(path);
    EXPECT_EQ(WriteDxf(points, sink), 0u);
  }
  EXPECT_EQ(ReadBack(path),
            "version AC1015\n"
            "codepage ANSI_936\n"
            "units 6\n"
            "extents 1990.0 990.0 -1.25 to 2050.0 1100.0 51.5\n"
            "audit errors 0 fixes 0\n"
            "owner faults 0\n"
            "layers 0 TREE 点 点名 电杆_木 高程\n"
            "POINT 点 2000.0 1000.0 50.0\n"
            "TEXT 点名 A right above 50.0\n"
            "TEXT 高程 50.000 right below 50.0\n"
            "POINT TREE 2050.0 1100.0 51.5\n"
            "TEXT 点名 控1 right above 51.5\n"
            "TEXT 高程 51.500 right below 51.5\n"
            "POINT TREE 1990.0 990.0 -1.25\n"
            "TEXT 点名 南门 right above -1.25\n"
            "TEXT 高程 -1.250 right below -1.25\n"
            "POINT 电杆_木 2000.25 1000.5 0.0\n"
            "TEXT 点名 P/4 right above 0.0\n"
            "TEXT 高程 0.000 right below 0.0\n");
  std::filesystem::remove(path);
}

std::string Repeated(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Control characters (a tab, the instrument's end mark, DEL, a C1 control) have no place in a
// drawing's texts, and CAD programs take layer names of up to 255 characters: a GBK character
// counts as one and is never cut in two.
TEST(DxfWriter, TextsLoseControlCharactersAndLayerNamesStopAt255Characters) {
  const Text longCode(300, u'测');
  const SurveyPoint points[] = {
      {u"P\t1\x1A", u"\x01", 1, 2, 3, 1},
      {u"\u0085Q\x7F", longCode, 4, 5, 6, 2},
      {u"R", u"A" + longCode, 7, 8, 9, 3},
      {u"S", u"B\tC", 7, 8, 9, 4},
  };
  const auto path = std::filesystem::temp_directory_path() / "qlx_dxf_writer_controls.dxf";
  {
    FileSink sink(path);
    EXPECT_EQ(WriteDxf(points, sink), 0u);
  }
  const std::string summary = ReadBack(path);
  EXPECT_NE(summary.find("audit errors 0 fixes 0\nowner faults 0\n"), std::string::npos) << summary;
  EXPECT_NE(summary.find("\nlayers 0 A" + Repeated("测", 254) + " BC " + Repeated("测", 255) +
                         " 点 点名 高程\n"),
            std::string::npos)
      << summary;
  for (const char* text : {"TEXT 点名 P1 right", "TEXT 点名 Q right", "POINT 点 2.0 1.0 3.0"}) {
    EXPECT_NE(summary.find(text), std::string::npos) << text << " in\n" << summary;
  }
  std::filesystem::remove(path);
}

TEST(DxfWriter, CharactersGbkCannotHoldAreCounted) {
  const SurveyPoint points[] = {{u"P\u00e9\U0001F600", u"", 1, 2, 3, 1}};
  const auto path = std::filesystem::temp_directory_path() / "qlx_dxf_writer_unmappable.dxf";
  {
    FileSink sink(path);
    EXPECT_GT(WriteDxf(points, sink), 0u);
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace qlx
