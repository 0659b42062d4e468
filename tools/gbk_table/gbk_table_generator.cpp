// Writes the GBK table of the core's codec (src/core/worktext/gbk_table.h) from what glibc's
// iconv "GBK" answers for every byte pair and every UTF-16 unit, after checking the shape the
// codec relies on. Any surprise stops it with a message and no table.
// Run by regenerate.sh beside it.

#include <gnu/libc-version.h>
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr unsigned kFirstLead = 0x81;
constexpr unsigned kLastLead = 0xFE;
constexpr unsigned kFirstTrail = 0x40;
constexpr unsigned kTrails = 0x100 - kFirstTrail;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "gbk_table_generator: %s\n", what.c_str());
  std::exit(1);
}

std::string Hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04X", value);
  return text;
}

struct Answer {
  std::vector<unsigned char> out;
  int error = 0;  // errno of a stop, 0 when all was converted
};

Answer Convert(iconv_t cd, std::vector<unsigned char> in) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  Answer answer;
  answer.out.resize(16);
  char* inPtr = reinterpret_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  char* outPtr = reinterpret_cast<char*>(answer.out.data());
  std::size_t outLeft = answer.out.size();
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
    answer.error = errno;
  }
  answer.out.resize(answer.out.size() - outLeft);
  return answer;
}

std::vector<unsigned char> Utf16Le(std::initializer_list<unsigned> units) {
  std::vector<unsigned char> bytes;
  for (unsigned unit : units) {
    bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
    bytes.push_back(static_cast<unsigned char>(unit >> 8));
  }
  return bytes;
}

// The one UTF-16 unit a complete decoding gave, or nothing when iconv refused.
std::optional<unsigned> OneUnit(const Answer& answer, const std::string& what) {
  if (answer.error == EILSEQ) return std::nullopt;
  if (answer.error != 0 || answer.out.size() != 2) Fail(what + " does not decode to one unit");
  return answer.out[0] | answer.out[1] << 8;
}

struct DecodeTables {
  std::uint16_t byte80 = 0;  // the character of 0x80 alone, or 0
  std::uint16_t byteFF = 0;
  std::vector<std::uint16_t> pairs;  // by (lead - kFirstLead) * kTrails + trail - kFirstTrail
};

// The codec takes ASCII as itself, waits for a second byte after 0x81..0xFE, and takes any other
// byte alone; a character is one BMP unit outside ASCII, and no trail is below 0x40.
DecodeTables Decode(iconv_t toUnicode) {
  DecodeTables tables;
  tables.pairs.assign((kLastLead - kFirstLead + 1) * kTrails, 0);
  const auto check = [](unsigned unit, const std::string& what) {
    if (unit < 0x80 || (unit >= 0xD800 && unit < 0xE000)) Fail(what + " decodes to " + Hex(unit));
    return static_cast<std::uint16_t>(unit);
  };
  for (unsigned byte = 0; byte < 0x100; ++byte) {
    const std::string what = "the byte " + Hex(byte);
    const Answer answer = Convert(toUnicode, {static_cast<unsigned char>(byte)});
    const bool lead = byte >= kFirstLead && byte <= kLastLead;
    if (lead != (answer.error == EINVAL)) Fail(what + " is not what the codec expects");
    if (lead) continue;
    const auto unit = OneUnit(answer, what);
    if (byte < 0x80 && unit != byte) Fail(what + " is not itself");
    if (byte >= 0x80 && unit) (byte == 0x80 ? tables.byte80 : tables.byteFF) = check(*unit, what);
  }
  for (unsigned lead = kFirstLead; lead <= kLastLead; ++lead) {
    for (unsigned trail = 0; trail < 0x100; ++trail) {
      const std::string what = "the pair " + Hex(lead << 8 | trail);
      const auto unit = OneUnit(
          Convert(toUnicode, {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)}),
          what);
      if (!unit) continue;
      if (trail < kFirstTrail) Fail(what + " has a trail below the table");
      tables.pairs[(lead - kFirstLead) * kTrails + trail - kFirstTrail] = check(*unit, what);
    }
  }
  return tables;
}

// The bytes iconv gives each BMP unit alone: 0 for none, one byte, or lead << 8 | trail.
std::vector<std::uint16_t> EncodeAnswers(iconv_t fromUnicode) {
  std::vector<std::uint16_t> codes(0x10000, 0);
  for (unsigned unit = 0; unit < 0x10000; ++unit) {
    const Answer answer = Convert(fromUnicode, Utf16Le({unit}));
    const bool surrogate = unit >= 0xD800 && unit < 0xE000;
    if (answer.error == EILSEQ || (answer.error == EINVAL && unit < 0xDC00 && surrogate)) continue;
    if (answer.error != 0 || surrogate || answer.out.empty() || answer.out.size() > 2) {
      Fail("the unit " + Hex(unit) + " encodes unexpectedly");
    }
    const unsigned code =
        answer.out.size() == 1 ? answer.out[0] : answer.out[0] << 8 | answer.out[1];
    if (unit < 0x80 ? code != unit : code < 0x80) {
      Fail("the unit " + Hex(unit) + " encodes as " + Hex(code));
    }
    codes[unit] = static_cast<std::uint16_t>(code);
  }
  return codes;
}

// Characters outside the BMP: iconv refuses them all, the codec writing one '?' for each, except
// for one range that it drops without a trace (the tag characters). Returns that range.
std::pair<unsigned, unsigned> DroppedRange(iconv_t fromUnicode) {
  unsigned first = 0;
  unsigned last = 0;
  for (unsigned code = 0x10000; code < 0x110000; ++code) {
    const unsigned high = 0xD800 + ((code - 0x10000) >> 10);
    const unsigned low = 0xDC00 + ((code - 0x10000) & 0x3FF);
    const Answer answer = Convert(fromUnicode, Utf16Le({high, low}));
    if (answer.error == EILSEQ) continue;
    if (answer.error != 0 || !answer.out.empty()) Fail("U+" + Hex(code) + " encodes unexpectedly");
    if (first == 0) first = code;
    if (last != 0 && last + 1 != code) Fail("the dropped characters are not one range");
    last = code;
  }
  return {first, last};
}

// The codec encodes by inverting the decoding table: each character as the byte or first pair
// that decodes to it. Stops where iconv encodes otherwise.
void CheckInverse(const DecodeTables& decode, const std::vector<std::uint16_t>& encode) {
  std::vector<std::uint16_t> inverse(0x10000, 0);
  const auto invert = [&inverse](std::uint16_t unit, unsigned code) {
    if (unit != 0 && inverse[unit] == 0) inverse[unit] = static_cast<std::uint16_t>(code);
  };
  invert(decode.byte80, 0x80);
  invert(decode.byteFF, 0xFF);
  for (unsigned i = 0; i < decode.pairs.size(); ++i) {
    invert(decode.pairs[i], (kFirstLead + i / kTrails) << 8 | (kFirstTrail + i % kTrails));
  }
  for (unsigned unit = 0x80; unit < 0x10000; ++unit) {
    if (inverse[unit] != encode[unit]) {
      Fail("the unit " + Hex(unit) + " encodes as " + Hex(encode[unit]) + ", not as " +
           Hex(inverse[unit]));
    }
  }
}

void Write(const DecodeTables& decode, std::pair<unsigned, unsigned> dropped) {
  std::printf(
      "// Generated by tools/gbk_table/regenerate.sh from iconv \"GBK\" of glibc %s; do not edit.\n"
      "#pragma once\n\nnamespace qlx::gbk_table {\n\n"
      "// The characters of the two bytes from 0x80 that are not lead bytes; 0 where none.\n"
      "inline constexpr char16_t kByte80 = 0x%04X;\n"
      "inline constexpr char16_t kByteFF = 0x%04X;\n\n"
      "inline constexpr unsigned kFirstLead = 0x%02X;\n"
      "inline constexpr unsigned kLeads = %u;\n"
      "inline constexpr unsigned kFirstTrail = 0x%02X;\n"
      "inline constexpr unsigned kTrails = %u;\n\n"
      "// The character of each pair at (lead - kFirstLead) * kTrails + trail - kFirstTrail; 0 "
      "where\n"
      "// the pair is not GBK. Encoding is its inverse, a character taking the first pair.\n"
      "inline constexpr char16_t kPairs[kLeads * kTrails] = {\n",
      gnu_get_libc_version(), decode.byte80, decode.byteFF, kFirstLead, kLastLead - kFirstLead + 1,
      kFirstTrail, kTrails);
  for (std::size_t i = 0; i < decode.pairs.size(); ++i) {
    std::printf("%s0x%04X,%s", i % 12 == 0 ? "    " : " ", decode.pairs[i],
                i % 12 == 11 || i + 1 == decode.pairs.size() ? "\n" : "");
  }
  std::printf(
      "};\n\n"
      "// GBK lacks every character outside the BMP, but these few are dropped rather than "
      "refused.\n"
      "inline constexpr char32_t kFirstDropped = 0x%X;\n"
      "inline constexpr char32_t kLastDropped = 0x%X;\n\n"
      "}  // namespace qlx::gbk_table\n",
      dropped.first, dropped.second);
}

}  // namespace

int main() {
  const iconv_t toUnicode = iconv_open("UTF-16LE", "GBK");
  const iconv_t fromUnicode = iconv_open("GBK", "UTF-16LE");
  if (toUnicode == reinterpret_cast<iconv_t>(-1) || fromUnicode == reinterpret_cast<iconv_t>(-1)) {
    Fail("iconv has no GBK");
  }
  const DecodeTables decode = Decode(toUnicode);
  CheckInverse(decode, EncodeAnswers(fromUnicode));
  Write(decode, DroppedRange(fromUnicode));
  return 0;
}
