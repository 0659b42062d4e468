#pragma once

#include <cstddef>

#include "worktext/text_utils.h"

namespace qlx {

// The line, counted from 1, that a position of a text is on. Line ends are CR LF, a lone CR or a
// lone LF, as a loaded file may hold any of them. Positions asked for only move forward, so a
// walk over a whole text stays linear.
class LineCounter {
 public:
  explicit LineCounter(TextView text) : text_(text) {}

  std::size_t LineAt(std::size_t at);

 private:
  TextView text_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
};

}  // namespace qlx
