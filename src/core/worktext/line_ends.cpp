#include "worktext/line_ends.h"

namespace qlx {

void CrLfWriter::Append(Text& out, TextView piece) {
  out.reserve(out.size() + piece.size() + piece.size() / 16);
  std::size_t i = 0;
  if (afterCr_ && !piece.empty() && piece[0] == u'\n') i = 1;
  while (i < piece.size()) {
    const std::size_t end = i + FindEither(piece.substr(i), u'\r', u'\n');
    out.append(piece.data() + i, end - i);
    if (end == piece.size()) break;
    out += u"\r\n";
    const bool crLf = piece[end] == u'\r' && end + 1 < piece.size() && piece[end + 1] == u'\n';
    i = end + (crLf ? 2 : 1);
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
