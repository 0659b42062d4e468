#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qlx::fuzz {

// What the checks found wrong, in words; empty when every invariant held.
using Problems = std::vector<std::string>;

inline void Expect(Problems& problems, bool held, std::string_view what) {
  if (!held) problems.emplace_back(what);
}

// Cut points drawn from a seed taken from the input, so a piece-wise run replays exactly.
class CutPoints {
 public:
  explicit CutPoints(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}

  // Ascending positions in [0, size], at most `count` of them.
  std::vector<std::size_t> Draw(std::size_t size, int count) {
    std::vector<std::size_t> cuts;
    std::size_t at = 0;
    for (int i = 0; i < count && at < size; ++i) {
      at += Next() % (size - at + 1);
      cuts.push_back(at);
    }
    return cuts;
  }

 private:
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }

  std::uint32_t state_;
};

// Splits `whole` at the cut points into consecutive pieces (some may be empty).
template <typename View>
std::vector<View> Pieces(View whole, const std::vector<std::size_t>& cuts) {
  std::vector<View> pieces;
  std::size_t from = 0;
  for (std::size_t cut : cuts) {
    pieces.push_back(whole.substr(from, cut - from));
    from = cut;
  }
  pieces.push_back(whole.substr(from));
  return pieces;
}

}  // namespace qlx::fuzz
