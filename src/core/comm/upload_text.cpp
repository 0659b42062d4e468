#include "comm/upload_text.h"

#include <algorithm>

namespace qlx {

namespace {

constexpr std::size_t kBlockLineSize = 134;  // STX, 128 characters, digit, checksum, ETX
constexpr std::size_t kDigitsAt = 129;       // the block digit and the three of the checksum

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool IsBlockLine(TextView line) {
  if (line.size() != kBlockLineSize || line.front() != u'\x02' || line.back() != u'\x03') {
    return false;
  }
  const TextView digits = line.substr(kDigitsAt, 4);
  return std::all_of(digits.begin(), digits.end(), IsDigit);
}

}  // namespace

bool IsUploadCoordinateText(TextView text) {
  LineReader lines(Trim(text));
  if (lines.AtEnd()) return false;
  while (!lines.AtEnd()) {
    if (!IsBlockLine(Trim(lines.NextLine()))) return false;
  }
  return true;
}

Message NotUploadDataMessage() { return {u"不是上载坐标数据", u"Error"}; }

}  // namespace qlx
