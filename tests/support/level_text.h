#pragma once

#include <string_view>

#include "worktext/text_utils.h"

namespace qlx {

// A sighting record of a digital level's text with CR LF: tag, field 2, reading (0.00001 m),
// distance (mm) and, when given, the point name in field 8.
inline Text SightingLine(std::u16string_view tag, std::u16string_view field2, int reading,
                         int distance, std::u16string_view name = {}) {
  Text line(tag);
  line += u',';
  line += field2;
  line += u',';
  AppendInt(line, reading);
  line += u',';
  AppendInt(line, distance);
  if (!name.empty()) {
    line += u",,,,";
    line += name;
  }
  line += u"\r\n";
  return line;
}

}  // namespace qlx
