#pragma once

#include <string>
#include <vector>

#include "dxf/dxf_tags.h"

namespace qlx {

// Text height in metres: 2 mm on paper at 1:500, the scale of most detail surveys.
constexpr double kDxfTextHeight = 1.0;

struct DxfLayer {
  std::string name;  // GBK
  int colour;        // AutoCAD colour index
};

// The box around a drawing's entities: least and greatest east, north and height.
struct DxfExtents {
  double min[3] = {0, 0, 0};
  double max[3] = {0, 0, 0};
};

// The owner of every entity of the drawing.
DxfHandle ModelSpaceHandle();

// The handle of the first entity of a drawing of `layers` layers: the fixed objects come first,
// then the layers, then the entities.
DxfHandle FirstEntityHandle(std::size_t layers);

// Everything of an R2000 drawing in metres before its entities, up to the start of the ENTITIES
// section: the header, the classes, the tables (with the layers, and a text style with a big font
// for Chinese characters) and the blocks. `handseed` is the first handle that no object uses.
void WriteDrawingStart(DxfTags& tags, const std::vector<DxfLayer>& layers,
                       const DxfExtents& extents, DxfHandle handseed);

// Everything after the entities: the end of the ENTITIES section, the objects and the end of file.
void WriteDrawingEnd(DxfTags& tags);

}  // namespace qlx
