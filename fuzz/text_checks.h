#pragma once

// Invariants of the text utilities, line ends and the GBK codec on arbitrary input, each compared
// with a plain reference written straight from the rules. Shared by the fuzz target and the
// regression test that replays saved inputs.

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "check_log.h"
#include "library_references.h"
#include "worktext/gbk_codec.h"
#include "worktext/line_ends.h"
#include "worktext/text_utils.h"
#include "worktext/work_text_file.h"

namespace qlx::fuzz {

// 16-bit units from byte pairs, so that any character, surrogates included, reaches the
// utilities; an odd last byte is one more unit.
inline Text UnitsOf(std::string_view bytes) {
  Text units;
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const auto low = static_cast<unsigned char>(bytes[i]);
    const auto high = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0u;
    units.push_back(static_cast<char16_t>(low | high << 8));
  }
  return units;
}

namespace ref {

inline TextView NextLine(TextView& text) {
  const auto lf = text.find(u'\n');
  const auto cr = text.find(u'\r');
  TextView line = text;
  if (lf != TextView::npos) {
    line = text.substr(0, lf);
    text = text.substr(lf + 1);
  } else if (cr != TextView::npos) {
    line = text.substr(0, cr);
    text = text.substr(cr + 1);
  } else {
    text = {};
  }
  text = Trim(text);
  return line;
}

inline TextView NextToken(TextView& text, char separator) {
  const char16_t wide = separator >= 0 ? static_cast<char16_t>(separator)
                                       : static_cast<char16_t>(0xFF00 | (separator & 0xFF));
  TextView token = text;
  const auto at = text.find(wide);
  if (at == TextView::npos) {
    text = {};
  } else {
    token = text.substr(0, at);
    text = text.substr(at + 1);
  }
  while (!text.empty() && text.front() == u'\n') text.remove_prefix(1);
  while (!text.empty() && text.front() == u'\r') text.remove_prefix(1);
  return Trim(token);
}

// The number grammar as a pattern, and C-locale strtod on what it matches; a number beyond the
// range of a double is 0.
inline double ParseNumber(TextView text) {
  static const std::regex number(R"(^[ \t\n\v\f\r]*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)");
  std::string bytes;
  for (char16_t unit : text.substr(0, 99)) bytes.push_back(static_cast<char>(unit & 0xFF));
  std::smatch match;
  if (!std::regex_search(bytes, match, number)) return 0;
  errno = 0;
  const double value = StrtodC(match.str().c_str());
  return errno == ERANGE && (value == 0 || std::isinf(value)) ? 0 : value;
}

inline Text FixedText(double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  char buffer[400];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
  return Text(buffer, end);
}

inline Text Sub(TextView text, long first, long count) {
  first = std::max(first, 0L);
  count = std::max(count, 0L);
  Text out;
  for (long i = first; i < first + count && i < static_cast<long>(text.size()); ++i) {
    out.push_back(text[static_cast<std::size_t>(i)]);
  }
  return out;
}

}  // namespace ref

inline bool CrLfOnly(TextView text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')) return false;
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) return false;
  }
  return true;
}

inline void CheckTrim(TextView text, Problems& problems) {
  const TextView trimmed = Trim(text);
  const std::size_t front = static_cast<std::size_t>(trimmed.data() - text.data());
  Expect(problems, front + trimmed.size() <= text.size(), "Trim left its text");
  Expect(problems,
         trimmed.empty() || (!IsWhiteSpace(trimmed.front()) && !IsWhiteSpace(trimmed.back())),
         "Trim kept white space at an end");
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i < front || i >= front + trimmed.size()) {
      Expect(problems, IsWhiteSpace(text[i]), "Trim removed more than white space");
    }
  }
}

inline void CheckLines(TextView text, Problems& problems) {
  LineReader reader(text);
  TextView expectedRest = text;
  Expect(problems, reader.AtEnd() == text.empty(), "LineReader at its end before reading");
  while (!reader.AtEnd()) {
    const std::size_t before = reader.Rest().size();
    const TextView line = reader.NextLine();
    const TextView expected = ref::NextLine(expectedRest);
    Expect(problems, line == expected, "NextLine line differs from the rule");
    Expect(problems, reader.Rest() == expectedRest, "NextLine rest differs from the rule");
    Expect(problems, reader.Rest().size() < before, "NextLine made no progress");
    if (!problems.empty()) return;
  }
  Expect(problems, expectedRest.empty(), "NextLine ended before the rule did");
}

inline void CheckTokens(TextView text, char separator, Problems& problems) {
  TextView rest = text;
  TextView expectedRest = text;
  while (!rest.empty()) {
    const std::size_t before = rest.size();
    const TextView token = NextToken(rest, separator);
    const TextView expected = ref::NextToken(expectedRest, separator);
    Expect(problems, token == expected, "NextToken token differs from the rule");
    Expect(problems, rest == expectedRest, "NextToken rest differs from the rule");
    Expect(problems, rest.size() < before, "NextToken made no progress");
    if (!problems.empty()) return;
    const double number = ParseNumber(token);
    const double expectedNumber = ref::ParseNumber(token);
    Expect(problems, std::memcmp(&number, &expectedNumber, sizeof number) == 0,
           "ParseNumber differs from the number grammar");
  }
  TextView empty;
  Expect(problems, NextToken(empty, separator).empty() && empty.empty(), "NextToken of nothing");
}

inline void CheckNumbers(TextView text, Problems& problems) {
  const double whole = ParseNumber(text);
  const double expected = ref::ParseNumber(text);
  Expect(problems, std::memcmp(&whole, &expected, sizeof whole) == 0,
         "ParseNumber of the text differs from the number grammar");
  // The fixed formats, on the values the conversions write and on any double the text spells.
  double values[] = {whole / 1000, whole / 10000, whole, 0};
  if (text.size() >= 4) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) bits = bits << 16 | text[i];
    values[3] = std::bit_cast<double>(bits);
  }
  for (double value : values) {
    for (int decimals : {3, 4}) {
      Expect(problems, FormatFixed(value, decimals) == ref::FixedText(value, decimals),
             "FormatFixed differs from printf rules");
    }
  }
  if (!text.empty()) {
    const long first = static_cast<long>(static_cast<std::int16_t>(text[0])) % 64;
    const long count =
        text.size() > 1 ? static_cast<long>(static_cast<std::int16_t>(text[1])) % 64 : 0;
    Expect(problems, Sub(text, first, count) == ref::Sub(text, first, count), "Sub off its rule");
    const auto p = static_cast<std::size_t>(text[0] % 80);
    Expect(problems, From(text, p) == ref::Sub(text, static_cast<long>(p), 1L << 30),
           "From off its rule");
  }
}

inline std::size_t LineEndCount(TextView text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' || text[i] == u'\r') ++count;
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
  }
  return count;
}

inline Text WithoutLineBreaks(TextView text) {
  Text out;
  for (char16_t c : text) {
    if (c != u'\r' && c != u'\n') out.push_back(c);
  }
  return out;
}

inline void CheckLineEnds(TextView text, CutPoints& cuts, Problems& problems) {
  const Text whole = WithCrLf(text);
  Expect(problems, CrLfOnly(whole), "WithCrLf left a lone CR or LF");
  Expect(problems, LineEndCount(whole) == LineEndCount(text), "WithCrLf changed the line count");
  Expect(problems, WithoutLineBreaks(whole) == WithoutLineBreaks(text),
         "WithCrLf changed more than line ends");
  Expect(problems, WithCrLf(whole) == whole, "WithCrLf is not idempotent");
  CrLfWriter writer;
  Text pieced;
  for (TextView piece : Pieces(text, cuts.Draw(text.size(), 6))) writer.Append(pieced, piece);
  Expect(problems, pieced == whole, "CrLfWriter over pieces differs from the whole");
}

inline void CheckDecode(std::string_view bytes, CutPoints& cuts, Problems& problems) {
  const Decoded whole = DecodeGbk(bytes);
  const Decoded expected = ref::DecodeGbk(bytes);
  Expect(problems, whole.text == expected.text, "DecodeGbk differs from one iconv pass");
  Expect(problems, whole.replaced == expected.replaced, "DecodeGbk replaced count differs");
  Expect(problems,
         whole.replaced ==
             static_cast<std::size_t>(std::count(whole.text.begin(), whole.text.end(), u'\uFFFD')),
         "DecodeGbk replaced count is not the number of U+FFFD");

  const auto pieces = Pieces(bytes, cuts.Draw(bytes.size(), 8));
  GbkDecoder decoder;
  Text pieced;
  for (std::string_view piece : pieces) decoder.Decode(piece, pieced);
  decoder.Finish(pieced);
  Expect(problems, pieced == whole.text, "GbkDecoder over pieces differs from the whole");
  Expect(problems, decoder.Replaced() == whole.replaced, "GbkDecoder pieces count differently");

  WorkTextLoader loader;
  for (std::string_view piece : pieces) loader.Feed(piece);
  const LoadedText loaded = loader.Finish();
  const LoadedText once = LoadWorkText(bytes);
  Expect(problems,
         loaded.text == once.text && loaded.encoding == once.encoding &&
             loaded.replaced == once.replaced,
         "WorkTextLoader over pieces differs from one piece");
  const bool marked = bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") ||
                      bytes.starts_with("\xFE\xFF");
  if (loaded.encoding == TextEncoding::Gbk) {
    Expect(problems, loaded.text == WithCrLf(whole.text), "a GBK load differs from decode+CR LF");
  } else if (loaded.encoding == TextEncoding::Utf8 && !marked) {
    const auto utf8 = ref::DecodeUtf8(bytes);
    Expect(problems, utf8 && loaded.text == WithCrLf(*utf8), "a UTF-8 load is not iconv's UTF-8");
  }

  if (whole.replaced == 0) {
    const Encoded again = EncodeGbk(whole.text);
    Expect(problems, again.unmappable == 0, "decoded GBK text does not encode");
    Expect(problems, DecodeGbk(again.bytes).text == whole.text, "GBK text does not round-trip");
  }
}

inline void CheckEncode(TextView text, Problems& problems) {
  const Encoded encoded = EncodeGbk(text);
  const Encoded expected = ref::EncodeGbk(text);
  Expect(problems, encoded.bytes == expected.bytes, "EncodeGbk differs from one iconv pass");
  Expect(problems, encoded.unmappable == expected.unmappable, "EncodeGbk unmappable count differs");
  if (encoded.unmappable == 0) {
    const Decoded back = DecodeGbk(encoded.bytes);
    Expect(problems, back.text == text && back.replaced == 0, "encoded text does not decode back");
  }
}

// Input: byte 0 is a separator for NextToken, bytes 1 and 2 seed the cut points, the rest is the
// payload, read both as GBK bytes and as raw 16-bit units.
inline Problems CheckTextUtilities(std::string_view data) {
  Problems problems;
  if (data.size() < 3) return problems;
  const char separator = data[0];
  CutPoints cuts(static_cast<unsigned char>(data[1]) | static_cast<unsigned char>(data[2]) << 8);
  const std::string_view payload = data.substr(3);

  CheckDecode(payload, cuts, problems);
  const Text decoded = DecodeGbk(payload).text;
  const Text units = UnitsOf(payload);
  CheckEncode(units, problems);
  for (const Text& text : {decoded, units}) {
    CheckTrim(text, problems);
    CheckLines(text, problems);
    for (char sep : {separator, '_', ',', '>', '<', 'm', '+', 'd', 't', '.', '-', ' ', '\xB7'}) {
      CheckTokens(text, sep, problems);
    }
    CheckNumbers(text, problems);
    CheckLineEnds(text, cuts, problems);
  }
  return problems;
}

}  // namespace qlx::fuzz
