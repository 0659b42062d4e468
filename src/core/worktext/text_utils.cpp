#include "worktext/text_utils.h"

#include <locale.h>

#include <charconv>
#include <clocale>
#include <cstdlib>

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

bool Contains(TextView text, char16_t c) { return text.find(c) != TextView::npos; }

TextView LineReader::NextLine() {
  if (!noLfLeft_ && (knownLf_ == nullptr || knownLf_ < rest_.data())) {
    const auto lf = rest_.find(u'\n');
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
    const auto cr = rest_.find(u'\r');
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
  const auto at = text.find(wide);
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

}  // namespace

double ParseNumber(TextView text) {
  constexpr std::size_t kBuffer = 100;
  char buffer[kBuffer];
  const std::size_t n = text.size() < kBuffer - 1 ? text.size() : kBuffer - 1;
  for (std::size_t i = 0; i < n; ++i) buffer[i] = static_cast<char>(text[i] & 0xFF);
  buffer[n] = '\0';
  return strtod_l(buffer, nullptr, CLocale());
}

void AppendAscii(Text& out, std::string_view ascii) {
  for (char c : ascii) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
}

void AppendFixed(Text& out, double value, int decimals) {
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
