#pragma once

#include "levelling/levelling_limits.h"

namespace qlx {

struct LimitsFile {
  LevellingLimits limits;
  Text error;  // the first line that could not be read, and why; empty when all were
};

// Limits written one a line as "name = value" over `base`, with "#" starting a comment: sight_max,
// sight_min, sight_difference, accumulated_difference, reading_min, reading_max (m),
// reading_difference_mm, closure_k, even_stations. A bound the class does not set is "-", a
// yes-or-no "yes" or "no".
LimitsFile ReadLimitsFile(TextView text, const LevellingLimits& base);

// The class name a book shows for limits that may differ from their class's preset.
Text ClassNameOf(const LimitPreset& preset, const LevellingLimits& limits);

}  // namespace qlx
