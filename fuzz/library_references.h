#pragma once

// The references that lean on the C library: strtod in the "C" locale, and one pass of glibc's
// iconv for GBK and UTF-8. Windows has no iconv: there GBK is read from the table made from
// glibc's iconv, one character at a time, and UTF-8 with the system's own strict conversion.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "worktext/gbk_codec.h"
#include "worktext/text_utils.h"

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdlib>
#include <map>

#include "worktext/gbk_table.h"
#else
#include <iconv.h>
#include <locale.h>

#include <bit>
#include <cerrno>
#include <cstdlib>
#endif

namespace qlx::fuzz::ref {

constexpr char16_t kReplacement = 0xFFFD;

#if defined(_WIN32)

// mingw's own strtod, correctly rounded. No locale of its own is needed: the tests keep the "C"
// locale while they read numbers, the one that leaves it putting it back.
inline double StrtodC(const char* text) { return std::strtod(text, nullptr); }

// One character at the start of bytes: its unit and length, or nothing when it is not GBK.
inline std::optional<std::pair<char16_t, std::size_t>> GbkCharacter(std::string_view bytes) {
  using namespace gbk_table;
  const auto byte = static_cast<unsigned char>(bytes[0]);
  if (byte < 0x80) return std::pair{static_cast<char16_t>(byte), std::size_t{1}};
  if (byte == 0x80 && kByte80 != 0) return std::pair{kByte80, std::size_t{1}};
  if (byte == 0xFF && kByteFF != 0) return std::pair{kByteFF, std::size_t{1}};
  if (byte < kFirstLead || byte >= kFirstLead + kLeads || bytes.size() < 2) return std::nullopt;
  const auto trail = static_cast<unsigned char>(bytes[1]);
  if (trail < kFirstTrail) return std::nullopt;
  const char16_t c = kPairs[(byte - kFirstLead) * kTrails + trail - kFirstTrail];
  if (c == 0) return std::nullopt;
  return std::pair{c, std::size_t{2}};
}

inline Decoded DecodeGbk(std::string_view bytes) {
  Decoded result;
  while (!bytes.empty()) {
    const auto character = GbkCharacter(bytes);
    result.text.push_back(character ? character->first : kReplacement);
    result.replaced += character ? 0 : 1;
    bytes.remove_prefix(character ? character->second : 1);
  }
  return result;
}

inline std::optional<Text> DecodeUtf8(std::string_view bytes) {
  if (bytes.empty()) return Text();
  const int size = static_cast<int>(bytes.size());
  const int units =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  if (units == 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), units);
  return Text(wide.begin(), wide.end());
}

// Each character as the first byte or pair that decodes to it, as the table was checked against
// iconv when it was made; a character outside the BMP is one '?', or nothing in the range iconv
// drops.
inline Encoded EncodeGbk(TextView text) {
  using namespace gbk_table;
  static const std::map<char16_t, std::string> codes = [] {
    std::map<char16_t, std::string> inverse;
    if (kByte80 != 0) inverse.emplace(kByte80, "\x80");
    if (kByteFF != 0) inverse.emplace(kByteFF, "\xFF");
    for (unsigned p = 0; p < kLeads * kTrails; ++p) {
      const char bytes[] = {static_cast<char>(kFirstLead + p / kTrails),
                            static_cast<char>(kFirstTrail + p % kTrails)};
      if (kPairs[p] != 0) inverse.emplace(kPairs[p], std::string(bytes, 2));
    }
    return inverse;
  }();
  Encoded result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < 0x80) {
      result.bytes.push_back(static_cast<char>(c));
    } else if (const auto code = codes.find(c); code != codes.end()) {
      result.bytes += code->second;
    } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
               text[i + 1] <= 0xDFFF) {
      const char32_t point = 0x10000 + ((c - 0xD800) << 10 | (text[i + 1] - 0xDC00));
      ++i;
      if (point < kFirstDropped || point > kLastDropped) {
        result.bytes.push_back('?');
        ++result.unmappable;
      }
    } else {
      result.bytes.push_back('?');
      ++result.unmappable;
    }
  }
  return result;
}

#else

inline double StrtodC(const char* text) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strtod_l(text, nullptr, c);
}

inline const char* Utf16() {
  return std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
}

// One iconv pass over the whole input: a bad byte becomes U+FFFD, as does a lead byte at the end.
inline Decoded DecodeGbk(std::string_view bytes) {
  Decoded result;
  iconv_t cd = iconv_open(Utf16(), "GBK");
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char16_t unit[1];
    char* out = reinterpret_cast<char*>(unit);
    std::size_t outLeft = sizeof unit;
    const bool stopped = iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1);
    if (outLeft == 0) result.text.push_back(unit[0]);
    if (stopped && (errno == EILSEQ || errno == EINVAL)) {
      result.text.push_back(kReplacement);
      ++result.replaced;
      ++in;
      --inLeft;
    }
  }
  iconv_close(cd);
  return result;
}

// The whole input through iconv as UTF-8, or nothing when iconv finds it is not UTF-8.
inline std::optional<Text> DecodeUtf8(std::string_view bytes) {
  iconv_t cd = iconv_open(Utf16(), "UTF-8");
  Text text(bytes.size() * 2, u'\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* out = reinterpret_cast<char*>(text.data());
  std::size_t outLeft = text.size() * sizeof(char16_t);
  const bool whole = iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  if (!whole || inLeft != 0) return std::nullopt;
  text.resize(text.size() - outLeft / sizeof(char16_t));
  return text;
}

// One iconv pass: what GBK lacks becomes '?', a valid surrogate pair counting as one character.
inline Encoded EncodeGbk(TextView text) {
  Encoded result;
  iconv_t cd = iconv_open("GBK", Utf16());
  for (std::size_t i = 0; i < text.size();) {
    const bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() &&
                      text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    const std::size_t units = pair ? 2 : 1;
    char* in = reinterpret_cast<char*>(const_cast<char16_t*>(text.data() + i));
    std::size_t inLeft = units * sizeof(char16_t);
    char bytes[8];
    char* out = bytes;
    std::size_t outLeft = sizeof bytes;
    if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      result.bytes.push_back('?');
      ++result.unmappable;
    } else {
      result.bytes.append(bytes, out);
    }
    i += units;
  }
  iconv_close(cd);
  return result;
}

#endif

}  // namespace qlx::fuzz::ref
