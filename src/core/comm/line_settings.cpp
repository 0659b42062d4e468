#include "comm/line_settings.h"

#include <cmath>

namespace qlx {

std::array<int, 5> AsArray(const CommIndices& indices) {
  return {indices.comm, indices.boTeLv, indices.jiOu, indices.shuJuWei, indices.tingZhiWei};
}

CommIndices FromArray(const std::array<int, 5>& values) {
  return {values[0], values[1], values[2], values[3], values[4]};
}

int CommIndexFromText(TextView stored) {
  const double value = std::trunc(ParseNumber(stored));
  if (!(std::fabs(value) <= 1000.0)) return -1;
  return static_cast<int>(value);
}

LineSettings ApplyCommIndices(LineSettings current, const CommIndices& indices) {
  const auto inGroup = [](int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
  };
  if (inGroup(indices.comm, 5)) current.port = indices.comm;
  if (inGroup(indices.boTeLv, kDialogBauds.size())) current.baud = kDialogBauds[indices.boTeLv];
  constexpr Parity kParities[] = {Parity::Odd, Parity::Even, Parity::None};
  if (inGroup(indices.jiOu, 3)) current.parity = kParities[indices.jiOu];
  current.dataBits = indices.shuJuWei == 0 ? 8 : 7;
  current.stopBits = indices.tingZhiWei == 0 ? StopBits::One : StopBits::Two;
  return current;
}

int BitsPerCharacter(const LineSettings& settings) {
  return 1 + settings.dataBits + (settings.parity == Parity::None ? 0 : 1) +
         (settings.stopBits == StopBits::One ? 1 : 2);
}

}  // namespace qlx
