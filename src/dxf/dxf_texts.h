#pragma once

#include <span>
#include <string>
#include <vector>

#include "records/point_reader.h"

namespace qlx {

// The GBK bytes of one text of each point (its name or its code) as a drawing shows it; adds the
// characters GBK cannot hold, written as '?', to `unmappable`.
std::vector<std::string> EncodeDrawingTexts(std::span<const SurveyPoint> points,
                                            Text SurveyPoint::*field, std::size_t& unmappable);

// A code in GBK as a layer name: the characters a layer name cannot hold become "_", and it is cut
// to the 255 characters CAD programs take.
std::string LayerName(std::string code);

// The key under which layer names are the same: they compare without regard to ASCII case.
std::string LayerKey(std::string name);

}  // namespace qlx
