#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "compute/orientation.h"
#include "compute/rounding.h"

namespace qlx {
namespace {

ControlPoint At(double x, double y) { return {u"", u"", x, y, 0}; }

TEST(Azimuth, EachQuadrantAndTheAxes) {
  struct Case {
    double x, y, azimuth;
  };
  const Case cases[] = {
      {100, 0, 0},
      {0, 100, kHalfPi},
      {-100, 0, kPi},
      {0, -100, kThreeHalfPi},
      {100, 100, 0.7853981633974483},
      {-100, 100, 2.356194490602552},
      {-100, -100, 3.9269908173974484},
      {100, -100, 5.497787144602552},
      {0, 0, kHalfPi},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Azimuth(At(0, 0), At(c.x, c.y)), c.azimuth, 1e-15) << c.x << "," << c.y;
  }
  EXPECT_EQ(Azimuth(At(0, 0), At(0, 100)), 1.570796327);
  EXPECT_EQ(Azimuth(At(5, 5), At(5, 5)), 1.570796327);
  EXPECT_EQ(Azimuth(At(0, 0), At(-100, 0)), 3.141592654);
}

TEST(DmsToRadians, PackedDegreesMinutesSeconds) {
  EXPECT_EQ(DmsToRadians(90.0), 1.570796327);
  EXPECT_EQ(DmsToRadians(180.0), 3.141592654);
  EXPECT_EQ(DmsToRadians(45.3020), 0.7942217724973457);
  EXPECT_EQ(DmsToRadians(0), 0);
  EXPECT_NEAR(DmsToRadians(359.5959), (359 + 59 / 60.0 + 59 / 3600.0) * kPi / 180, 1e-14);
  // Whole minutes survive where a product of doubles falls just below them.
  EXPECT_NEAR(DmsToRadians(90.1), (90 + 10 / 60.0) * kPi / 180, 1e-15);
  EXPECT_NEAR(DmsToRadians(12.5900), (12 + 59 / 60.0) * kPi / 180, 1e-15);
  EXPECT_NEAR(DmsToRadians(45.30205), (45 + 30 / 60.0 + 20.5 / 3600) * kPi / 180, 1e-15);
  EXPECT_NEAR(DmsToRadians(-45.3020), -DmsToRadians(45.3020), 1e-16);
}

TEST(RoundHalfEven, TheNextDigitAloneDecides) {
  struct Case {
    double x;
    int n;
    double expected;
  };
  const Case cases[] = {
      {1.2355, 3, 1.236},
      {1.2365, 3, 1.236},
      {2.1235, 3, 2.124},
      {1.23451, 3, 1.234},
      {1.2996, 3, 1.3},
      {0.0015, 3, 0.002},
      {100.0, 3, 100.0},
      {12.3456785, 5, 12.34568},
      {3.002, 3, 3.002},
      {27.418, 3, 27.418},
      {1.25, 1, 1.2},
      {1.35, 1, 1.4},
      {0.96, 1, 1.0},
      {9.9996, 3, 10.0},
      {-1.2367, 3, -1.237},
      {-1.2365, 3, -1.236},
      {-1.2355, 3, -1.236},
      {-3.002, 3, -3.002},
      {3439.8465645, 3, 3439.846},
      {4123456.78949, 3, 4123456.789},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.x, c.n), c.expected) << c.x << " " << c.n;
}

TEST(RoundHalfEven, ValuesWithNDecimalsStayAsTheyAre) {
  for (int k = -200000; k <= 200000; ++k) {
    const double x = k / 1000.0;
    ASSERT_EQ(RoundHalfEven(x, 3), x) << x;
    const double far = 3456000 + k / 1000.0;
    ASSERT_EQ(RoundHalfEven(far, 3), far) << far;
  }
  for (int k = 0; k <= 99999; ++k) {
    const double x = k / 100000.0;
    ASSERT_EQ(RoundHalfEven(x, 5), x) << x;
  }
}

// The digits to_chars writes, ties (a binary fraction ending in 5 one place beyond) included.
TEST(FixedDigits, AsToCharsWritesThem) {
  const auto written = [](double magnitude, int decimals) {
    char text[64];
    const auto end =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::fixed, decimals).ptr;
    std::string digits(text, end);
    std::erase(digits, '.');
    return std::stoull(digits);
  };
  for (long long i = 0; i < 200000; ++i) {
    const double tie =
        std::ldexp(static_cast<double>(i * 7919 % 1048576), static_cast<int>(-(i % 40)));
    const double decimal = 3456000 + static_cast<double>(i * 104729 % 10000000) / 1e7;
    const double wide = std::pow(10.0, static_cast<double>(i % 1300) / 100 - 6) *
                        (1 + static_cast<double>(i) / 1e6);
    for (const double magnitude : {tie, decimal, wide}) {
      for (const int decimals : {0, 2, 3, 8, 9}) {
        const auto digits = FixedDigits(magnitude, decimals);
        if (digits) {
          ASSERT_EQ(*digits, written(magnitude, decimals)) << magnitude << " " << decimals;
        }
      }
    }
  }
  EXPECT_EQ(FixedDigits(0.001953125, 8), 195312u);  // 195312.5: to the even digit
  EXPECT_EQ(FixedDigits(0.0, 9), 0u);
  EXPECT_EQ(FixedDigits(std::numeric_limits<double>::denorm_min(), 19), 0u);
  EXPECT_EQ(FixedDigits(0.25, 15), 250000000000000u);
  EXPECT_FALSE(FixedDigits(1e9, 9));
  EXPECT_FALSE(FixedDigits(-1, 3));
}

}  // namespace
}  // namespace qlx
