#include "worktext/gbk_codec.h"

#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <stdexcept>

#include "worktext/text_encoding.h"

namespace qlx {

namespace {

constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
constexpr char16_t kReplacement = 0xFFFD;
constexpr std::size_t kChunk = 1 << 16;

iconv_t Open(const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  return cd;
}

// Converts as much of [in, in+inLeft) as iconv takes; returns errno of the stop, 0 when all done.
// Room for the output is sized to the input (a GBK byte never gives more than one UTF-16 unit), so
// short runs do not clear large buffers.
int ConvertInto(iconv_t cd, const char*& in, std::size_t& inLeft, Text& out) {
  while (inLeft > 0) {
    const std::size_t base = out.size();
    const std::size_t chunk = std::min(kChunk, inLeft);
    out.resize(base + chunk);
    char* outPtr = reinterpret_cast<char*>(out.data() + base);
    std::size_t outLeft = chunk * sizeof(char16_t);
    char* inPtr = const_cast<char*>(in);
    const std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    const int error = r == static_cast<std::size_t>(-1) ? errno : 0;
    in = inPtr;
    out.resize(base + chunk - outLeft / sizeof(char16_t));
    if (error != 0 && error != E2BIG) return error;
  }
  return 0;
}

// The bytes from a non-ASCII byte up to the next ASCII byte that starts a character: a lead byte
// (0x81..0xFE) takes the following byte, whatever it is, as its trail.
std::size_t TwoByteRun(std::string_view bytes) {
  std::size_t n = 0;
  while (n < bytes.size() && static_cast<unsigned char>(bytes[n]) >= 0x80) {
    const auto c = static_cast<unsigned char>(bytes[n]);
    n += c >= 0x81 && c <= 0xFE ? 2 : 1;
  }
  return std::min(n, bytes.size());
}

// Converts a run of non-ASCII characters; what GBK cannot hold becomes '?'. Returns how many.
std::size_t EncodeRun(iconv_t cd, TextView run, std::string& bytes) {
  std::size_t unmappable = 0;
  const char* in = reinterpret_cast<const char*>(run.data());
  std::size_t inLeft = run.size() * sizeof(char16_t);
  while (inLeft > 0) {
    const std::size_t base = bytes.size();
    const std::size_t chunk = std::min(kChunk, inLeft);
    bytes.resize(base + chunk);
    char* outPtr = bytes.data() + base;
    std::size_t outLeft = chunk;
    char* inPtr = const_cast<char*>(in);
    const std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    const int error = r == static_cast<std::size_t>(-1) ? errno : 0;
    in = inPtr;
    bytes.resize(base + chunk - outLeft);
    if (error == EILSEQ || error == EINVAL) {
      // An unpaired surrogate is one unit; anything else GBK lacks is one character.
      const auto* unit = reinterpret_cast<const char16_t*>(in);
      std::size_t skip = 1;
      if (*unit >= 0xD800 && *unit <= 0xDBFF && inLeft >= 4 && unit[1] >= 0xDC00 &&
          unit[1] <= 0xDFFF) {
        skip = 2;
      }
      bytes.push_back('?');
      ++unmappable;
      in += skip * sizeof(char16_t);
      inLeft -= skip * sizeof(char16_t);
    }
  }
  return unmappable;
}

}  // namespace

GbkDecoder::GbkDecoder() : cd_(Open(kUtf16, "GBK")) {}

GbkDecoder::~GbkDecoder() { iconv_close(static_cast<iconv_t>(cd_)); }

void GbkDecoder::Decode(std::string_view bytes, Text& out) {
  out.reserve(out.size() + bytes.size());
  ResolvePending(bytes, out);
  while (!bytes.empty()) {
    // GBK keeps ASCII as single bytes: only the runs of two-byte characters go through iconv.
    TakeAscii(bytes, out);
    if (bytes.empty()) break;
    const std::size_t run = TwoByteRun(bytes);
    DecodeRun(bytes.substr(0, run), out);
    bytes.remove_prefix(run);
    ResolvePending(bytes, out);
  }
}

void GbkDecoder::DecodeRun(std::string_view run, Text& out) {
  const char* in = run.data();
  std::size_t left = run.size();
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

// A lead byte left waiting at the end of a run takes the next byte as its partner.
void GbkDecoder::ResolvePending(std::string_view& bytes, Text& out) {
  if (pending_.empty() || bytes.empty()) return;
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

GbkEncoder::GbkEncoder() : cd_(Open("GBK", kUtf16)) {}

GbkEncoder::~GbkEncoder() { iconv_close(static_cast<iconv_t>(cd_)); }

std::size_t GbkEncoder::Encode(TextView text, std::string& bytes) {
  std::size_t unmappable = 0;
  bytes.reserve(bytes.size() + text.size() + text.size() / 4);
  while (!text.empty()) {
    std::size_t ascii = 0;
    while (ascii < text.size() && text[ascii] < 0x80) ++ascii;
    const std::size_t base = bytes.size();
    bytes.resize(base + ascii);
    for (std::size_t i = 0; i < ascii; ++i) bytes[base + i] = static_cast<char>(text[i]);
    text.remove_prefix(ascii);
    std::size_t run = 0;
    while (run < text.size() && text[run] >= 0x80) ++run;
    unmappable += EncodeRun(static_cast<iconv_t>(cd_), text.substr(0, run), bytes);
    text.remove_prefix(run);
  }
  return unmappable;
}

Encoded EncodeGbk(TextView text) {
  Encoded result;
  result.unmappable = GbkEncoder().Encode(text, result.bytes);
  return result;
}

}  // namespace qlx
