#include "compute/rounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace qlx {

double RoundHalfEven(double x, int n) {
  if (!std::isfinite(x) || n < 1) return x;
  char digits[400];
  const auto written =
      std::to_chars(digits, digits + sizeof digits, std::fabs(x), std::chars_format::fixed, n + 6);
  if (written.ec != std::errc()) return x;
  const auto at = static_cast<std::size_t>(std::find(digits, written.ptr, '.') - digits);

  int digit = digits[at + n] - '0';
  const int next = digits[at + n + 1] - '0';
  if (next > 5 || (next == 5 && digit % 2 == 1)) ++digit;

  // The integer part followed by the first n-1 decimals: x × 10^(n-1) cut toward zero.
  std::memmove(digits + at, digits + at + 1, static_cast<std::size_t>(n - 1));
  double kept = 0;
  std::from_chars(digits, digits + at + static_cast<std::size_t>(n - 1), kept);

  double scale = 1;  // 10^n, exact up to 10^22
  for (int i = 0; i < n; ++i) scale *= 10;
  const double rounded = (kept * 10 + digit) / scale;
  return std::signbit(x) ? -rounded : rounded;
}

}  // namespace qlx
