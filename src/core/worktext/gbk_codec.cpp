#include "worktext/gbk_codec.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <stdexcept>

namespace qlx {

namespace {

constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
constexpr char16_t kReplacement = 0xFFFD;

iconv_t Open(const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  return cd;
}

// Converts as much of [in, in+inLeft) as iconv takes; returns errno of the stop, 0 when all done.
int ConvertInto(iconv_t cd, const char*& in, std::size_t& inLeft, Text& out) {
  constexpr std::size_t kChunk = 1 << 16;
  while (inLeft > 0) {
    const std::size_t base = out.size();
    out.resize(base + kChunk);
    char* outPtr = reinterpret_cast<char*>(out.data() + base);
    std::size_t outLeft = kChunk * sizeof(char16_t);
    char* inPtr = const_cast<char*>(in);
    const std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    const int error = r == static_cast<std::size_t>(-1) ? errno : 0;
    in = inPtr;
    out.resize(base + kChunk - outLeft / sizeof(char16_t));
    if (error != 0 && error != E2BIG) return error;
  }
  return 0;
}

}  // namespace

GbkDecoder::GbkDecoder() : cd_(Open(kUtf16, "GBK")) {}

GbkDecoder::~GbkDecoder() { iconv_close(static_cast<iconv_t>(cd_)); }

void GbkDecoder::Decode(std::string_view bytes, Text& out) {
  if (!pending_.empty()) {
    if (bytes.empty()) return;
    const char pair[2] = {pending_[0], bytes[0]};
    pending_.clear();
    const char* in = pair;
    std::size_t left = sizeof pair;
    if (ConvertInto(static_cast<iconv_t>(cd_), in, left, out) == 0) {
      bytes.remove_prefix(1);
    } else {
      // The waiting lead byte is bad; its would-be partner is decoded with the rest.
      out.push_back(kReplacement);
      ++replaced_;
    }
  }
  const char* in = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const int error = ConvertInto(static_cast<iconv_t>(cd_), in, left, out);
    if (error == EILSEQ) {
      out.push_back(kReplacement);
      ++replaced_;
      ++in;
      --left;
    } else if (error == EINVAL) {
      pending_.assign(in, left);
      break;
    }
  }
}

void GbkDecoder::Finish(Text& out) {
  if (!pending_.empty()) {
    out.push_back(kReplacement);
    ++replaced_;
    pending_.clear();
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

Encoded EncodeGbk(TextView text) {
  Encoded result;
  iconv_t cd = Open("GBK", kUtf16);
  result.bytes.reserve(text.size() + text.size() / 4);
  const char* in = reinterpret_cast<const char*>(text.data());
  std::size_t inLeft = text.size() * sizeof(char16_t);
  constexpr std::size_t kChunk = 1 << 16;
  while (inLeft > 0) {
    const std::size_t base = result.bytes.size();
    result.bytes.resize(base + kChunk);
    char* outPtr = result.bytes.data() + base;
    std::size_t outLeft = kChunk;
    char* inPtr = const_cast<char*>(in);
    const std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    const int error = r == static_cast<std::size_t>(-1) ? errno : 0;
    in = inPtr;
    result.bytes.resize(base + kChunk - outLeft);
    if (error == EILSEQ || error == EINVAL) {
      // An unpaired surrogate is one unit; anything else GBK lacks is one character.
      const auto* unit = reinterpret_cast<const char16_t*>(in);
      std::size_t skip = 1;
      if (*unit >= 0xD800 && *unit <= 0xDBFF && inLeft >= 4 && unit[1] >= 0xDC00 &&
          unit[1] <= 0xDFFF) {
        skip = 2;
      }
      result.bytes.push_back('?');
      ++result.unmappable;
      in += skip * sizeof(char16_t);
      inLeft -= skip * sizeof(char16_t);
    }
  }
  iconv_close(cd);
  return result;
}

}  // namespace qlx
