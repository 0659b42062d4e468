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
            "audit errors 0\n"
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
