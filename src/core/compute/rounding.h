#pragma once

namespace qlx {

// Rounds to n decimals (n >= 1), deciding by the (n+1)-th decimal alone: above 5 rounds up, 5
// rounds to an even n-th decimal, below 5 cuts. The digits are those of x written with n+6
// decimals, so a value that already has n decimals stays as it is. A negative value is rounded
// by its magnitude.
double RoundHalfEven(double x, int n);

}  // namespace qlx
