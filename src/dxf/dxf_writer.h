#pragma once

#include <span>

#include "dxf/byte_sink.h"
#include "records/point_reader.h"

namespace qlx {

// Writes a DXF drawing (R2000, metres) of the points: each a POINT at (east, north, height) on
// the layer of its code, or "点" without one, with its name as TEXT on "点名" and its height on
// "高程" beside it. Texts are GBK under the code page ANSI_936, which CAD programs read. Every
// object of the drawing names its owner. Returns the number of characters GBK cannot hold, written
// as '?'.
std::size_t WriteDxf(std::span<const SurveyPoint> points, ByteSink& out);

}  // namespace qlx
