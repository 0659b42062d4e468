#include "compute/control_points.h"

#include "records/coordinate_files.h"

namespace qlx {

namespace {

std::uint32_t TagOf(std::size_t hash) {
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(hash) >> 32);
}

}  // namespace

ControlPointIndex::ControlPointIndex(TextView fileText) {
  WalkCommaFile<4>(fileText, [&](const TextView* f) {
    points_.push_back({f[0], {}, ParseNumber(f[1]), ParseNumber(f[2]), ParseNumber(f[3])});
  });
  std::size_t size = 16;
  while (size < 2 * points_.size()) size *= 2;
  slots_.resize(size);
  std::size_t kept = 0;
  for (const ControlPoint& point : points_) {
    const std::size_t hash = std::hash<TextView>{}(point.name);
    Slot& slot = slots_[SlotOf(point.name, hash)];
    if (slot.point != 0) continue;  // a later line of a name already taken
    points_[kept] = point;
    slot = {static_cast<std::uint32_t>(++kept), TagOf(hash)};
  }
  points_.resize(kept);
}

// The slot that holds the name, or the free slot where it would go.
std::size_t ControlPointIndex::SlotOf(TextView name, std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.point == 0) return i;
    if (slot.tag == TagOf(hash) && points_[slot.point - 1].name == name) return i;
  }
}

std::map<Text, double> ControlPointIndex::Heights() const {
  std::map<Text, double> heights;
  for (const ControlPoint& point : points_) heights.emplace(Text(point.name), point.h);
  return heights;
}

const ControlPoint* ControlPointIndex::FindControlPoint(TextView name) const {
  const Slot& slot = slots_[SlotOf(name, std::hash<TextView>{}(name))];
  return slot.point == 0 ? nullptr : &points_[slot.point - 1];
}

Message MissingControlPointMessage(TextView name) {
  Text text = u"不能找到控制点'";
  text += name;
  text += u"',请检查控制点文件!";
  return {std::move(text), u"Not Find"};
}

}  // namespace qlx
