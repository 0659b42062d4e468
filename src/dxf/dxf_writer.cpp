#include "dxf/dxf_writer.h"

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "dxf/dxf_document.h"
#include "dxf/dxf_texts.h"
#include "worktext/gbk_codec.h"

namespace qlx {

namespace {

constexpr double kTextGap = 0.5;  // between a point and its texts

constexpr int kRed = 1;
constexpr int kGreen = 3;
constexpr int kCyan = 4;
constexpr int kWhite = 7;

constexpr TextView kNameLayer = u"点名";
constexpr TextView kHeightLayer = u"高程";
constexpr TextView kPointLayer = u"点";

std::string Gbk(TextView text) { return EncodeGbk(text).bytes; }

// Digits, sign and point: the same bytes in any code page.
std::string Ascii(TextView text) { return std::string(text.begin(), text.end()); }

// The layers of a drawing, each once under its case-blind key.
class Layers {
 public:
  std::size_t Add(std::string name, int colour) {
    const auto [at, added] = byKey_.try_emplace(LayerKey(name), layers_.size());
    if (added) layers_.push_back({std::move(name), colour});
    return at->second;
  }
  const std::string& Name(std::size_t layer) const { return layers_[layer].name; }
  const std::vector<DxfLayer>& All() const { return layers_; }

 private:
  std::vector<DxfLayer> layers_;
  std::unordered_map<std::string, std::size_t> byKey_;
};

DxfExtents ExtentsOf(std::span<const SurveyPoint> points) {
  DxfExtents extents;
  if (points.empty()) return extents;
  for (int i = 0; i < 3; ++i) {
    extents.min[i] = std::numeric_limits<double>::max();
    extents.max[i] = std::numeric_limits<double>::lowest();
  }
  for (const SurveyPoint& p : points) {
    const double v[3] = {p.y, p.x, p.h};
    for (int i = 0; i < 3; ++i) {
      extents.min[i] = std::min(extents.min[i], v[i]);
      extents.max[i] = std::max(extents.max[i], v[i]);
    }
  }
  return extents;
}

// Writes the entities of the model space, each with the next handle.
class EntityWriter {
 public:
  EntityWriter(DxfTags& tags, DxfHandle first) : tags_(tags), next_(first) {}

  void Point(double east, double north, double height, const std::string& layer) {
    Begin("POINT", layer);
    tags_.String(100, "AcDbPoint");
    tags_.Point(10, east, north, height);
  }

  void Label(double east, double north, double height, const std::string& text,
             const std::string& layer) {
    Begin("TEXT", layer);
    tags_.String(100, "AcDbText");
    tags_.Point(10, east, north, height);
    tags_.Real(40, kDxfTextHeight);
    tags_.String(1, text);
    tags_.String(7, "Standard");
    tags_.String(100, "AcDbText");
  }

 private:
  void Begin(const char* type, const std::string& layer) {
    tags_.String(0, type);
    tags_.Handle(5, next_++);
    tags_.Handle(330, ModelSpaceHandle());
    tags_.String(100, "AcDbEntity");
    tags_.String(8, layer);
  }

  DxfTags& tags_;
  DxfHandle next_;
};

constexpr std::size_t kEntitiesPerPoint = 3;  // a POINT, its name and its height

}  // namespace

std::size_t WriteDxf(std::span<const SurveyPoint> points, ByteSink& out) {
  std::size_t unmappable = 0;
  const std::vector<std::string> names = EncodeDrawingTexts(points, &SurveyPoint::name, unmappable);
  const std::vector<std::string> codes = EncodeDrawingTexts(points, &SurveyPoint::code, unmappable);
  Layers layers;
  layers.Add("0", kWhite);
  std::vector<std::size_t> pointLayers;
  pointLayers.reserve(points.size());
  const std::string pointLayer = Gbk(kPointLayer);
  for (const std::string& code : codes) {
    pointLayers.push_back(layers.Add(code.empty() ? pointLayer : LayerName(code), kRed));
  }
  const std::string nameLayer = layers.Name(layers.Add(Gbk(kNameLayer), kGreen));
  const std::string heightLayer = layers.Name(layers.Add(Gbk(kHeightLayer), kCyan));

  DxfTags tags(out);
  const DxfHandle firstEntity = FirstEntityHandle(layers.All().size());
  WriteDrawingStart(tags, layers.All(), ExtentsOf(points),
                    firstEntity + kEntitiesPerPoint * points.size());
  EntityWriter entities(tags, firstEntity);
  Text height;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const SurveyPoint& p = points[i];
    const double east = p.y;
    const double north = p.x;
    entities.Point(east, north, p.h, layers.Name(pointLayers[i]));
    entities.Label(east + kTextGap, north + kTextGap / 5, p.h, names[i], nameLayer);
    height.clear();
    AppendFixed(height, p.h, 3);
    entities.Label(east + kTextGap, north - kDxfTextHeight - kTextGap / 5, p.h, Ascii(height),
                   heightLayer);
  }
  WriteDrawingEnd(tags);
  return unmappable;
}

}  // namespace qlx
