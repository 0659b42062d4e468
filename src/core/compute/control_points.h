#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "worktext/work_text_host.h"

namespace qlx {

struct ControlPoint {
  TextView name;
  TextView code;
  double x = 0;  // north
  double y = 0;  // east
  double h = 0;
};

// The points of a control-point file (name, X, Y, H per line), read once. Where a name stands on
// several lines, its first line counts. The points refer into the file's text.
class ControlPointIndex {
 public:
  explicit ControlPointIndex(TextView fileText);

  // Exact, case-sensitive match; nullptr when no line carries the name.
  const ControlPoint* FindControlPoint(TextView name) const;
  // Every point's height by its name.
  std::map<Text, double> Heights() const;

 private:
  std::size_t SlotOf(TextView name, std::size_t hash) const;

  std::vector<ControlPoint> points_;  // the first line of each name, in file order
  // Open addressing over points_, a power of two at least twice their number: each slot holds a
  // point's index + 1, or 0 when free, and the top half of its name's hash, so that most slots
  // that are not the name are passed over without reading the point. A detail-point run looks
  // two names up per observation, in no order: a table this compact stays in the cache.
  struct Slot {
    std::uint32_t point = 0;
    std::uint32_t tag = 0;
  };
  std::vector<Slot> slots_;
};

// "Not Find": the message for a name that the control-point file lacks.
Message MissingControlPointMessage(TextView name);

}  // namespace qlx
