#include "worktext/text_utils.h"

#include <locale.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>

namespace qlx {

bool IsWhiteSpace(char16_t c) {
  switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

TextView TrimStart(TextView text) {
  std::size_t b = 0;
  while (b < text.size() && IsWhiteSpace(text[b])) ++b;
  return text.substr(b);
}

TextView Trim(TextView text) {
  text = TrimStart(text);
  std::size_t e = text.size();
  while (e > 0 && IsWhiteSpace(text[e - 1])) --e;
  return text.substr(0, e);
}

TextView From(TextView text, std::size_t p) {
  return p >= text.size() ? TextView() : text.substr(p);
}

TextView Sub(TextView text, long first, long count) {
  if (first < 0) first = 0;
  if (count < 0) count = 0;
  const auto f = static_cast<std::size_t>(first);
  if (f >= text.size()) return {};
  return text.substr(f, static_cast<std::size_t>(count));
}

namespace {

// The first `c` in the text, or npos. memchr finds candidates by their low byte far faster than a
// loop over 16-bit units can; each candidate is then compared whole.
std::size_t Find(TextView text, char16_t c) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size() * sizeof(char16_t);
  for (std::size_t at = 0; at < size;) {
    const void* hit = std::memchr(bytes + at, c & 0xFF, size - at);
    if (hit == nullptr) break;
    const auto k = static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - bytes);
    if (text[k / 2] == c) return k / 2;
    at = k + 1;
  }
  return TextView::npos;
}

}  // namespace

bool Contains(TextView text, char16_t c) { return Find(text, c) != TextView::npos; }

TextView LineReader::NextLine() {
  // NextToken may leave an empty rest without storage, which the remembered LF cannot be
  // measured against.
  if (rest_.empty()) return rest_;
  if (!noLfLeft_ && (knownLf_ == nullptr || knownLf_ < rest_.data())) {
    const auto lf = Find(rest_, u'\n');
    if (lf == TextView::npos) {
      noLfLeft_ = true;
    } else {
      knownLf_ = rest_.data() + lf;
    }
  }
  TextView line;
  if (!noLfLeft_) {
    const auto lf = static_cast<std::size_t>(knownLf_ - rest_.data());
    line = rest_.substr(0, lf);
    rest_ = rest_.substr(lf + 1);
  } else {
    const auto cr = Find(rest_, u'\r');
    if (cr == TextView::npos) {
      line = rest_;
      rest_ = {};
    } else {
      line = rest_.substr(0, cr);
      rest_ = rest_.substr(cr + 1);
    }
  }
  rest_ = Trim(rest_);
  return line;
}

TextView LineReader::NextToken(char separator) { return qlx::NextToken(rest_, separator); }

TextView NextToken(TextView& text, char separator) {
  const auto wide = static_cast<char16_t>(static_cast<signed char>(separator));
  const auto at = Find(text, wide);
  TextView token;
  if (at == TextView::npos) {
    token = text;
    text = {};
  } else {
    token = text.substr(0, at);
    text = text.substr(at + 1);
  }
  std::size_t b = 0;
  while (b < text.size() && text[b] == u'\n') ++b;
  while (b < text.size() && text[b] == u'\r') ++b;
  text = text.substr(b);
  return Trim(token);
}

namespace {

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// The instrument's numbers are plain integers. Up to 15 digits they are exact in a double, so they
// are read directly; anything with a point, an exponent or a hexadecimal prefix goes to strtod.
// Reads the low 8 bits of each character, as the buffer handed to strtod holds them.
std::optional<double> PlainInteger(TextView text) {
  std::size_t i = 0;
  const auto at = [&text](std::size_t k) {
    return k < text.size() ? static_cast<char>(text[k] & 0xFF) : '\0';
  };
  while (at(i) == ' ' || (at(i) >= '\t' && at(i) <= '\r')) ++i;
  const bool negative = at(i) == '-';
  if (at(i) == '-' || at(i) == '+') ++i;
  long long value = 0;
  int digits = 0;
  for (; at(i) >= '0' && at(i) <= '9'; ++i, ++digits) {
    if (digits == 15) return std::nullopt;
    value = value * 10 + (at(i) - '0');
  }
  const char next = at(i);
  if (digits == 0 || next == '.' || next == 'e' || next == 'E' || next == 'x' || next == 'X') {
    return std::nullopt;
  }
  const auto result = static_cast<double>(value);
  return negative ? -result : result;
}

}  // namespace

double ParseNumber(TextView text) {
  constexpr std::size_t kBuffer = 100;
  text = text.substr(0, kBuffer - 1);
  if (const auto plain = PlainInteger(text)) return *plain;
  char buffer[kBuffer];
  for (std::size_t i = 0; i < text.size(); ++i) buffer[i] = static_cast<char>(text[i] & 0xFF);
  buffer[text.size()] = '\0';
  return strtod_l(buffer, nullptr, CLocale());
}

namespace {

// Writes magnitude / 10^decimals with all its decimals, and a minus sign when negative.
void AppendScaledInteger(Text& out, bool negative, long long magnitude, int decimals) {
  char16_t text[32];
  char16_t* const end = std::end(text);
  char16_t* begin = end;
  int written = 0;
  do {
    if (written == decimals) *--begin = u'.';
    *--begin = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
    ++written;
  } while (magnitude > 0 || written <= decimals);
  if (negative) *--begin = u'-';
  out.append(begin, static_cast<std::size_t>(end - begin));
}

}  // namespace

void AppendAscii(Text& out, std::string_view ascii) {
  for (char c : ascii) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
}

void AppendFixed(Text& out, double value, int decimals) {
  // A value that is the double nearest to k / 10^decimals, for an integer k, lies within half an
  // ulp of it; below 1e11 that is less than half the last decimal, so "%.Nf" writes k exactly.
  // Coordinates read in millimetres are such values, and writing k is far cheaper than to_chars.
  if ((decimals == 3 || decimals == 4) && std::fabs(value) < 1e11) {
    const double scale = decimals == 3 ? 1e3 : 1e4;
    const long long k = std::llround(value * scale);
    if (static_cast<double>(k) / scale == value) {
      AppendScaledInteger(out, std::signbit(value), k < 0 ? -k : k, decimals);
      return;
    }
  }
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  AppendAscii(out, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

Text FormatFixed(double value, int decimals) {
  Text out;
  AppendFixed(out, value, decimals);
  return out;
}

void AppendInt(Text& out, long long value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  AppendAscii(out, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

}  // namespace qlx
