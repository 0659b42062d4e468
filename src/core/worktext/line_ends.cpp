#include "worktext/line_ends.h"

namespace qlx {

void CrLfWriter::Append(Text& out, TextView piece) {
  out.reserve(out.size() + piece.size() + piece.size() / 16);
  std::size_t i = 0;
  if (afterCr_ && !piece.empty() && piece[0] == u'\n') i = 1;
  for (; i < piece.size(); ++i) {
    const char16_t c = piece[i];
    if (c == u'\r') {
      out += u"\r\n";
      if (i + 1 < piece.size() && piece[i + 1] == u'\n') ++i;
    } else if (c == u'\n') {
      out += u"\r\n";
    } else {
      out.push_back(c);
    }
  }
  if (!piece.empty()) afterCr_ = piece.back() == u'\r';
}

void AppendWithCrLf(Text& out, TextView piece) { CrLfWriter().Append(out, piece); }

Text WithCrLf(TextView text) {
  Text out;
  AppendWithCrLf(out, text);
  return out;
}

}  // namespace qlx
