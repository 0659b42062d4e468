#include "worktext/line_counter.h"

namespace qlx {

std::size_t LineCounter::LineAt(std::size_t at) {
  for (; pos_ < at && pos_ < text_.size(); ++pos_) {
    const char16_t c = text_[pos_];
    const bool crBeforeLf = c == u'\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'\n';
    if ((c == u'\n' || c == u'\r') && !crBeforeLf) ++line_;
  }
  return line_;
}

}  // namespace qlx
