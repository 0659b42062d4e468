#include "worktext/gbk_codec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "worktext/gbk_table.h"

namespace qlx {

namespace {

using namespace gbk_table;

constexpr char16_t kReplacement = 0xFFFD;
// Output is made room for in blocks, so that it is filled while still in the cache.
constexpr std::size_t kBlock = 1 << 16;

// The character of a lead byte and the byte after it, or 0 when they are not a GBK pair.
char16_t Pair(unsigned lead, unsigned trail) {
  const unsigned column = trail - kFirstTrail;  // a trail below the table wraps round, past it
  return column < kTrails ? kPairs[(lead - kFirstLead) * kTrails + column] : 0;
}

bool IsLead(unsigned byte) { return byte - kFirstLead < kLeads; }

// Each character's bytes: a byte, or lead << 8 | trail; 0 where GBK lacks it. The inverse of the
// decoding table, a character taking its first pair.
constexpr std::array<std::uint16_t, 0x10000> kCodes = [] {
  std::array<std::uint16_t, 0x10000> codes{};
  const auto put = [&codes](char16_t c, unsigned code) {
    if (c != 0 && codes[c] == 0) codes[c] = static_cast<std::uint16_t>(code);
  };
  put(kByte80, 0x80);
  put(kByteFF, 0xFF);
  for (unsigned i = 0; i < kLeads * kTrails; ++i) {
    put(kPairs[i], (kFirstLead + i / kTrails) << 8 | (kFirstTrail + i % kTrails));
  }
  return codes;
}();

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

using Bytes8 = std::uint8_t __attribute__((vector_size(8)));

// Eight ASCII bytes at once: survey data is mostly ASCII.
bool EightAscii(const unsigned char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return (word & 0x8080808080808080u) == 0;
}

}  // namespace

void GbkDecoder::Decode(std::string_view bytes, Text& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  if (pending_ != 0 && p != end) {
    // The lead byte that ended the last piece takes this one as its partner if they are a pair;
    // if not, it is replaced and this byte is read afresh.
    if (const char16_t c = Pair(pending_, *p); c != 0) {
      out.push_back(c);
      ++p;
    } else {
      out.push_back(kReplacement);
      ++replaced_;
    }
    pending_ = 0;
  }
  // Each step takes at least one byte and writes at most one unit.
  while (p != end) {
    const std::size_t base = out.size();
    const std::size_t room = std::min(static_cast<std::size_t>(end - p), kBlock);
    out.resize(base + room);
    char16_t* o = out.data() + base;
    char16_t* const full = o + room;
    while (o != full && p != end) {
      if (full - o >= 8 && end - p >= 8 && EightAscii(p)) {
        for (int i = 0; i < 8; ++i) o[i] = p[i];
        o += 8;
        p += 8;
        continue;
      }
      const unsigned byte = *p;
      auto c = static_cast<char16_t>(byte);
      std::size_t taken = 1;
      if (byte >= 0x80) {
        if (IsLead(byte)) {
          if (p + 1 == end) {
            pending_ = static_cast<unsigned char>(byte);
            ++p;
            break;
          }
          c = Pair(byte, p[1]);
          taken = c != 0 ? 2 : 1;
        } else {
          c = byte == 0x80 ? kByte80 : kByteFF;
        }
        if (c == 0) {
          c = kReplacement;
          ++replaced_;
        }
      }
      *o++ = c;
      p += taken;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
  }
}

void GbkDecoder::Finish(Text& out) {
  if (pending_ != 0) {
    out.push_back(kReplacement);
    ++replaced_;
    pending_ = 0;
  }
}

Decoded DecodeGbk(std::string_view bytes) {
  GbkDecoder decoder;
  Decoded result;
  result.text.reserve(bytes.size());
  decoder.Decode(bytes, result.text);
  decoder.Finish(result.text);
  result.replaced = decoder.Replaced();
  return result;
}

std::size_t GbkEncoder::Encode(TextView text, std::string& bytes) {
  std::size_t unmappable = 0;
  bytes.reserve(bytes.size() + text.size() + text.size() / 4);
  while (!text.empty()) {
    // A unit gives at most two bytes.
    const std::size_t units = std::min(text.size(), kBlock);
    const std::size_t base = bytes.size();
    bytes.resize(base + 2 * units);
    char* o = bytes.data() + base;
    std::size_t i = 0;
    for (; i < units; ++i) {
      if (i + 8 <= units) {
        if (const Units8 eight = LoadUnits8(text.data() + i); NoneHas(eight, 0xFF80)) {
          const Bytes8 bytes8 = __builtin_convertvector(eight, Bytes8);
          std::memcpy(o, &bytes8, sizeof bytes8);
          o += 8;
          i += 7;
          continue;
        }
      }
      const char16_t c = text[i];
      if (c < 0x80) {
        *o++ = static_cast<char>(c);
        continue;
      }
      const std::uint16_t code = kCodes[c];
      if (code >= 0x100) *o++ = static_cast<char>(code >> 8);
      if (code != 0) {
        *o++ = static_cast<char>(code & 0xFF);
        continue;
      }
      // GBK lacks it. A character outside the BMP is one character, written as one '?'.
      if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
        const char32_t point = 0x10000 + ((c - 0xD800) << 10 | (text[i + 1] - 0xDC00));
        ++i;
        if (point >= kFirstDropped && point <= kLastDropped) continue;
      }
      *o++ = '?';
      ++unmappable;
    }
    bytes.resize(static_cast<std::size_t>(o - bytes.data()));
    text.remove_prefix(i);
  }
  return unmappable;
}

Encoded EncodeGbk(TextView text) {
  Encoded result;
  result.unmappable = GbkEncoder().Encode(text, result.bytes);
  return result;
}

}  // namespace qlx
