#pragma once

#include <cstdint>
#include <optional>

namespace qlx {

// The digits of a magnitude written with `decimals` fixed decimals, as to_chars writes them
// (correctly rounded, a tie to even), read as one integer without the point. Nothing when that
// integer would reach 2^52, or for a negative or non-finite magnitude.
std::optional<std::uint64_t> FixedDigits(double magnitude, int decimals);

// Rounds to n decimals (n >= 1), deciding by the (n+1)-th decimal alone: above 5 rounds up, 5
// rounds to an even n-th decimal, below 5 cuts. The digits are those of x written with n+6
// decimals, so a value that already has n decimals stays as it is. A negative value is rounded
// by its magnitude.
double RoundHalfEven(double x, int n);

}  // namespace qlx
