#include "compute/orientation.h"

#include <cmath>

namespace qlx {

double Azimuth(const ControlPoint& from, const ControlPoint& to) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  if (dx == 0) return dy < 0 ? kThreeHalfPi : kHalfPi;
  double a = std::atan(dy / dx);
  if (dx < 0) a += kPi;
  if (a < 0) a += kTwoPi;
  return a;
}

// Minutes and seconds come from products of doubles cut toward zero, without tolerance, so that
// results stay those of earlier computations; a product just below a whole minute (90.1000 gives
// 9.99999...) loses that minute.
double DmsToRadians(double packed) {
  const double degrees = std::trunc(packed);
  const double minutes = std::trunc((packed - degrees) * 100) / 60;
  const double seconds = (packed * 100 - std::trunc(packed * 100)) * 100 / 3600;
  return (degrees + minutes + seconds) * kPi / 180;
}

}  // namespace qlx
