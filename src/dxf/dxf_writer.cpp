#include "dxf/dxf_writer.h"

#include <dl_dxf.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "worktext/gbk_codec.h"

namespace qlx {

namespace {

// Text height in metres: 2 mm on paper at 1:500, the scale of most detail surveys.
constexpr double kTextHeight = 1.0;
constexpr double kTextGap = 0.5;  // between a point and its texts
constexpr double kPointSize = 0.5;

constexpr int kRed = 1;
constexpr int kGreen = 3;
constexpr int kCyan = 4;
constexpr int kWhite = 7;
constexpr int kByLayer = 256;

constexpr TextView kNameLayer = u"点名";
constexpr TextView kHeightLayer = u"高程";
constexpr TextView kPointLayer = u"点";

// dxflib's writer, writing into a sink instead of a file of its own, with numbers in the shortest
// form that reads back the same and CR LF line ends.
class SinkWriter : public DL_WriterA {
 public:
  explicit SinkWriter(ByteSink& out) : DL_WriterA("", DL_Codes::AC1015), out_(out) {}

  void dxfReal(int gc, double value) const override {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    Put(gc, std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }
  void dxfInt(int gc, int value) const override { Put(gc, std::to_string(value)); }
  void dxfHex(int gc, int value) const override {
    char digits[16];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, static_cast<unsigned>(value), 16).ptr;
    std::string hex(digits, end);
    std::transform(hex.begin(), hex.end(), hex.begin(), ::toupper);
    Put(gc, hex);
  }
  void dxfString(int gc, const char* value) const override { Put(gc, value); }
  void dxfString(int gc, const std::string& value) const override { Put(gc, value); }

  void Flush() const {
    out_.Write(buffer_);
    buffer_.clear();
  }

 private:
  void Put(int gc, std::string_view value) const {
    if (gc < 10)
      buffer_ += "  ";
    else if (gc < 100)
      buffer_ += ' ';
    buffer_ += std::to_string(gc);
    buffer_ += "\r\n";
    buffer_ += value;
    buffer_ += "\r\n";
    if (buffer_.size() >= (1u << 16)) Flush();
  }

  ByteSink& out_;
  mutable std::string buffer_;
};

// The GBK bytes of one text of each point, in one conversion rather than one for each: the texts
// are joined by LF, which no text of a line holds and no GBK character contains.
std::vector<std::string> EncodeEach(std::span<const SurveyPoint> points, Text SurveyPoint::*field,
                                    std::size_t& unmappable) {
  Text joined;
  for (const SurveyPoint& p : points) {
    joined += p.*field;
    joined += u'\n';
  }
  const Encoded encoded = EncodeGbk(joined);
  unmappable += encoded.unmappable;
  std::vector<std::string> texts;
  texts.reserve(points.size());
  std::string_view rest = encoded.bytes;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    texts.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  return texts;
}

std::string Gbk(TextView text) { return EncodeGbk(text).bytes; }

// Digits, sign and point: the same bytes in any code page.
std::string Ascii(TextView text) { return std::string(text.begin(), text.end()); }

// Calls `single` on each byte of a GBK text that is a character of its own: the second byte of a
// two-byte character may look like ASCII ("東" ends in "|", "朼" in "a").
template <typename OnByte>
void ForEachSingleByte(std::string& gbk, OnByte single) {
  for (std::size_t i = 0; i < gbk.size(); ++i) {
    const auto byte = static_cast<unsigned char>(gbk[i]);
    if (byte >= 0x81 && byte <= 0xFE) {
      ++i;
    } else {
      single(gbk[i]);
    }
  }
}

// A code as a layer name: the characters a layer name cannot hold become "_".
std::string LayerName(std::string code) {
  ForEachSingleByte(code, [](char& c) {
    if (static_cast<unsigned char>(c) < 0x20 ||
        std::string_view("<>/\\\":;?*|=,`").find(c) != std::string_view::npos) {
      c = '_';
    }
  });
  return code;
}

// Layer names compare without regard to ASCII case.
std::string LayerKey(std::string name) {
  ForEachSingleByte(name, [](char& c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  });
  return name;
}

struct Layer {
  std::string name;
  int colour;
};

struct Extents {
  double min[3] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                   std::numeric_limits<double>::max()};
  double max[3] = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest(),
                   std::numeric_limits<double>::lowest()};

  void Add(double east, double north, double height) {
    const double v[3] = {east, north, height};
    for (int i = 0; i < 3; ++i) {
      min[i] = std::min(min[i], v[i]);
      max[i] = std::max(max[i], v[i]);
    }
  }
};

void WriteVariable(const SinkWriter& dw, const char* name, int code, int value) {
  dw.dxfString(9, name);
  dw.dxfInt(code, value);
}

void WriteVariable(const SinkWriter& dw, const char* name, int code, double value) {
  dw.dxfString(9, name);
  dw.dxfReal(code, value);
}

void WriteHeader(DL_Dxf& dxf, SinkWriter& dw, const Extents& extents) {
  dxf.writeHeader(dw);
  dw.dxfString(9, "$DWGCODEPAGE");
  dw.dxfString(3, "ANSI_936");
  WriteVariable(dw, "$INSUNITS", 70, 6);  // metres
  WriteVariable(dw, "$MEASUREMENT", 70, 1);
  dw.dxfString(9, "$EXTMIN");
  dw.coord(10, extents.min[0], extents.min[1], extents.min[2]);
  dw.dxfString(9, "$EXTMAX");
  dw.coord(10, extents.max[0], extents.max[1], extents.max[2]);
  WriteVariable(dw, "$PDMODE", 70, 34);  // a circle with a cross
  WriteVariable(dw, "$PDSIZE", 40, kPointSize);
  dw.sectionEnd();
}

void WriteTables(DL_Dxf& dxf, SinkWriter& dw, const std::vector<Layer>& layers) {
  dw.sectionTables();
  dxf.writeVPort(dw);
  dw.tableLinetypes(3);
  dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
  dw.tableEnd();
  dw.tableLayers(static_cast<int>(layers.size()));
  for (const Layer& layer : layers) {
    dxf.writeLayer(dw, DL_LayerData(layer.name, 0),
                   DL_Attributes("", layer.colour, -3, "CONTINUOUS", 1.0));
  }
  dw.tableEnd();
  dw.tableStyle(1);
  // A big font for the Chinese characters, which CAD programs that read GBK text carry.
  dxf.writeStyle(dw,
                 DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, kTextHeight, "txt", "gbcbig.shx"));
  dw.tableEnd();
  dxf.writeView(dw);
  dxf.writeUcs(dw);
  dw.tableAppid(1);
  dxf.writeAppid(dw, "ACAD");
  dw.tableEnd();
  dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
  dxf.writeBlockRecord(dw);
  dw.tableEnd();
  dw.sectionEnd();
}

void WriteBlocks(DL_Dxf& dxf, SinkWriter& dw) {
  dw.sectionBlocks();
  for (const char* space : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
    dxf.writeBlock(dw, DL_BlockData(space, 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, space);
  }
  dw.sectionEnd();
}

void WriteText(DL_Dxf& dxf, SinkWriter& dw, double x, double y, double z, const std::string& text,
               const std::string& layer) {
  dxf.writeText(dw, DL_TextData(x, y, z, x, y, z, kTextHeight, 1.0, 0, 0, 0, text, "Standard", 0.0),
                DL_Attributes(layer, kByLayer, -1, "BYLAYER", 1.0));
}

}  // namespace

std::size_t WriteDxf(std::span<const SurveyPoint> points, ByteSink& out) {
  std::size_t unmappable = 0;
  const std::vector<std::string> names = EncodeEach(points, &SurveyPoint::name, unmappable);
  const std::vector<std::string> codes = EncodeEach(points, &SurveyPoint::code, unmappable);
  Extents extents;
  std::vector<Layer> layers;
  std::unordered_map<std::string, std::size_t> layerByKey;
  auto addLayer = [&](std::string name, int colour) {
    const auto [at, added] = layerByKey.try_emplace(LayerKey(name), layers.size());
    if (added) layers.push_back({std::move(name), colour});
    return at->second;
  };
  addLayer("0", kWhite);
  std::vector<std::size_t> pointLayers;
  pointLayers.reserve(points.size());
  const std::string pointLayer = Gbk(kPointLayer);
  for (std::size_t i = 0; i < points.size(); ++i) {
    extents.Add(points[i].y, points[i].x, points[i].h);
    pointLayers.push_back(addLayer(codes[i].empty() ? pointLayer : LayerName(codes[i]), kRed));
  }
  const std::string nameLayer = layers[addLayer(Gbk(kNameLayer), kGreen)].name;
  const std::string heightLayer = layers[addLayer(Gbk(kHeightLayer), kCyan)].name;

  DL_Dxf dxf;
  SinkWriter dw(out);
  WriteHeader(dxf, dw, extents);
  WriteTables(dxf, dw, layers);
  WriteBlocks(dxf, dw);
  dw.sectionEntities();
  Text height;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const SurveyPoint& p = points[i];
    const double east = p.y;
    const double north = p.x;
    dxf.writePoint(dw, DL_PointData(east, north, p.h),
                   DL_Attributes(layers[pointLayers[i]].name, kByLayer, -1, "BYLAYER", 1.0));
    WriteText(dxf, dw, east + kTextGap, north + kTextGap / 5, p.h, names[i], nameLayer);
    height.clear();
    AppendFixed(height, p.h, 3);
    WriteText(dxf, dw, east + kTextGap, north - kTextHeight - kTextGap / 5, p.h, Ascii(height),
              heightLayer);
  }
  dw.sectionEnd();
  dxf.writeObjects(dw);
  dxf.writeObjectsEnd(dw);
  dw.dxfEOF();
  dw.Flush();
  return unmappable;
}

}  // namespace qlx
