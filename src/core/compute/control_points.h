#pragma once

#include <map>
#include <unordered_map>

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
  std::unordered_map<TextView, ControlPoint> points_;
};

// "Not Find": the message for a name that the control-point file lacks.
Message MissingControlPointMessage(TextView name);

}  // namespace qlx
