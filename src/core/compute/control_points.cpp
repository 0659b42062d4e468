#include "compute/control_points.h"

#include "records/coordinate_files.h"

namespace qlx {

ControlPointIndex::ControlPointIndex(TextView fileText) {
  WalkCommaFile<4>(fileText, [&](const TextView* f) {
    const auto [point, added] = points_.try_emplace(f[0]);
    if (!added) return;
    point->second = {f[0], {}, ParseNumber(f[1]), ParseNumber(f[2]), ParseNumber(f[3])};
  });
}

std::map<Text, double> ControlPointIndex::Heights() const {
  std::map<Text, double> heights;
  for (const auto& [name, point] : points_) heights.emplace(Text(name), point.h);
  return heights;
}

const ControlPoint* ControlPointIndex::FindControlPoint(TextView name) const {
  const auto found = points_.find(name);
  return found == points_.end() ? nullptr : &found->second;
}

Message MissingControlPointMessage(TextView name) {
  Text text = u"不能找到控制点'";
  text += name;
  text += u"',请检查控制点文件!";
  return {std::move(text), u"Not Find"};
}

}  // namespace qlx
