#include "worktext/text_encoding.h"

#include <algorithm>

namespace qlx {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

void AppendCode(char32_t code, Text& out) {
  if (code < 0x10000) {
    out.push_back(static_cast<char16_t>(code));
    return;
  }
  code -= 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

}  // namespace

std::u16string_view EncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Gbk:
      return u"GBK";
    case TextEncoding::Utf8:
      return u"UTF-8";
    case TextEncoding::Utf16Le:
      return u"UTF-16LE";
    case TextEncoding::Utf16Be:
      return u"UTF-16BE";
  }
  return u"GBK";
}

void TakeAscii(std::string_view& bytes, Text& out) {
  std::size_t n = 0;
  while (n < bytes.size() && static_cast<unsigned char>(bytes[n]) < 0x80) ++n;
  const std::size_t base = out.size();
  out.resize(base + n);
  for (std::size_t i = 0; i < n; ++i) out[base + i] = static_cast<char16_t>(bytes[i]);
  bytes.remove_prefix(n);
}

Utf8Sequence ReadUtf8(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length = 0;
  char32_t code = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // no overlong form
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return {Utf8Sequence::Invalid, 1};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i == bytes.size()) return {Utf8Sequence::Incomplete, i};
    const auto next = static_cast<unsigned char>(bytes[i]);
    if (next < low || next > high) return {Utf8Sequence::Invalid, i};
    low = 0x80;
    high = 0xBF;
    code = code << 6 | (next & 0x3F);
  }
  return {Utf8Sequence::Valid, length, code};
}

void Utf8Decoder::Decode(std::string_view bytes, Text& out) {
  out.reserve(out.size() + bytes.size());
  if (!pending_.empty()) {
    // A sequence is at most four bytes: three more always finish the cut one.
    const std::size_t had = pending_.size();
    pending_.append(bytes.substr(0, 3));
    const Utf8Sequence sequence = ReadUtf8(pending_);
    if (sequence.kind == Utf8Sequence::Incomplete) return;
    Put(sequence, out);
    bytes.remove_prefix(sequence.length - had);
    pending_.clear();
  }
  for (;;) {
    TakeAscii(bytes, out);
    if (bytes.empty()) return;
    const Utf8Sequence sequence = ReadUtf8(bytes);
    if (sequence.kind == Utf8Sequence::Incomplete) {
      pending_.assign(bytes);
      return;
    }
    Put(sequence, out);
    bytes.remove_prefix(sequence.length);
  }
}

void Utf8Decoder::Put(const Utf8Sequence& sequence, Text& out) {
  if (sequence.kind == Utf8Sequence::Valid) {
    AppendCode(sequence.code, out);
  } else {
    out.push_back(kReplacement);
    ++replaced_;
  }
}

void Utf8Decoder::Finish(Text& out) {
  if (pending_.empty()) return;
  out.push_back(kReplacement);
  ++replaced_;
  pending_.clear();
}

void Utf16Decoder::Decode(std::string_view bytes, Text& out) {
  out.reserve(out.size() + bytes.size() / 2 + 1);
  if (!pending_.empty() && !bytes.empty()) {
    Put(pending_[0], bytes[0], out);
    pending_.clear();
    bytes.remove_prefix(1);
  }
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) Put(bytes[i], bytes[i + 1], out);
  if (bytes.size() % 2 == 1) pending_.assign(1, bytes.back());
}

void Utf16Decoder::Put(char first, char second, Text& out) const {
  const auto a = static_cast<unsigned char>(first);
  const auto b = static_cast<unsigned char>(second);
  out.push_back(static_cast<char16_t>(bigEndian_ ? a << 8 | b : b << 8 | a));
}

void Utf16Decoder::Finish(Text& out) {
  if (pending_.empty()) return;
  out.push_back(kReplacement);
  ++replaced_;
  pending_.clear();
}

}  // namespace qlx
