// The table codec against glibc's iconv "GBK", the codec it was made from and replaces: every byte
// and byte pair, every character, and random streams decoded in pieces. Linux only: Windows has
// no iconv to ask.

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "library_references.h"
#include "worktext/gbk_codec.h"

namespace qlx {
namespace {

std::string Hex(std::string_view bytes) {
  std::string hex;
  for (const char byte : bytes) {
    char two[4];
    std::snprintf(two, sizeof two, "%02X ", static_cast<unsigned char>(byte));
    hex += two;
  }
  return hex;
}

std::string Hex(TextView text) {
  std::string hex;
  for (const char16_t unit : text) {
    char four[8];
    std::snprintf(four, sizeof four, "%04X ", static_cast<unsigned>(unit));
    hex += four;
  }
  return hex;
}

// Stops at the first difference, so that a fault is one readable line.
void ExpectDecodedAlike(std::string_view bytes, const Decoded& decoded) {
  const Decoded expected = fuzz::ref::DecodeGbk(bytes);
  ASSERT_TRUE(decoded.text == expected.text && decoded.replaced == expected.replaced)
      << "bytes " << Hex(bytes) << "give " << Hex(decoded.text) << "(" << decoded.replaced
      << " replaced), iconv " << Hex(expected.text) << "(" << expected.replaced << " replaced)";
}

void ExpectEncodedAlike(TextView text) {
  const Encoded encoded = EncodeGbk(text);
  const Encoded expected = fuzz::ref::EncodeGbk(text);
  ASSERT_TRUE(encoded.bytes == expected.bytes && encoded.unmappable == expected.unmappable)
      << "text " << Hex(text) << "gives " << Hex(encoded.bytes) << "(" << encoded.unmappable
      << " unmappable), iconv " << Hex(expected.bytes) << "(" << expected.unmappable
      << " unmappable)";
}

TEST(GbkCodecAgainstIconv, EveryByteAndBytePairDecodesAlike) {
  for (unsigned first = 0; first < 0x100; ++first) {
    const std::string one(1, static_cast<char>(first));
    ASSERT_NO_FATAL_FAILURE(ExpectDecodedAlike(one, DecodeGbk(one)));
    for (unsigned second = 0; second < 0x100; ++second) {
      const std::string two = one + static_cast<char>(second);
      ASSERT_NO_FATAL_FAILURE(ExpectDecodedAlike(two, DecodeGbk(two)));
    }
  }
}

TEST(GbkCodecAgainstIconv, EveryCharacterEncodesAlike) {
  // Each among ASCII, at every place of a group of eight and of the tail behind the groups.
  for (char32_t c = 0; c < 0x10000; ++c) {
    Text text(19, u'a');
    text[c % text.size()] = static_cast<char16_t>(c);
    ASSERT_NO_FATAL_FAILURE(ExpectEncodedAlike(text));
  }
  // Outside the BMP, as a surrogate pair, and with its halves apart or the wrong way round.
  for (char32_t c = 0x10000; c < 0x110000; ++c) {
    const auto high = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    const auto low = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    ASSERT_NO_FATAL_FAILURE(ExpectEncodedAlike(Text{high, low}));
    if (c % 0x400 == 0) {
      ASSERT_NO_FATAL_FAILURE(ExpectEncodedAlike(Text{high, u'a', low, high}));
      ASSERT_NO_FATAL_FAILURE(ExpectEncodedAlike(Text{low, high, u'\u5357', high}));
    }
  }
}

// Bytes of every kind GBK knows: ASCII, lead bytes, trails below and inside the table, and the two
// bytes that are neither.
std::string RandomBytes(std::mt19937& random) {
  using namespace std::literals;
  static constexpr std::string_view kKinds[] = {"\x00\x0A\x0D\x20\x30\x3F"sv, "\x40\x41\x7E\x7F"sv,
                                                "\x80\xFF"sv, "\x81\xA1\xA4\xB0\xC4\xD7\xF7\xFE"sv,
                                                "\xA0\xA1\xCF\xFD\xFE"sv};
  std::string bytes(random() % 48, '\0');
  for (char& byte : bytes) {
    const std::string_view kind = kKinds[random() % std::size(kKinds)];
    byte = random() % 4 == 0 ? static_cast<char>(random()) : kind[random() % kind.size()];
  }
  return bytes;
}

TEST(GbkCodecAgainstIconv, RandomStreamsInPiecesDecodeAlike) {
  std::mt19937 random(936);
  for (int stream = 0; stream < 20000; ++stream) {
    const std::string bytes = RandomBytes(random);
    GbkDecoder decoder;
    Decoded pieced;
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t piece = std::min<std::size_t>(random() % 5, bytes.size() - at);
      decoder.Decode(std::string_view(bytes).substr(at, piece), pieced.text);
      at += piece;
    }
    decoder.Finish(pieced.text);
    pieced.replaced = decoder.Replaced();
    ASSERT_NO_FATAL_FAILURE(ExpectDecodedAlike(bytes, pieced));

    const Text text = fuzz::ref::DecodeGbk(bytes).text;
    Text mixed;
    for (const char16_t unit : text) {
      mixed.push_back(random() % 8 == 0 ? static_cast<char16_t>(random()) : unit);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectEncodedAlike(mixed));
  }
}

}  // namespace
}  // namespace qlx
