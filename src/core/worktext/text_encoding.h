#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "worktext/text_utils.h"

namespace qlx {

// The encodings a work-text file is read in. Files are written in GBK only.
enum class TextEncoding { Gbk, Utf8, Utf16Le, Utf16Be };

std::u16string_view EncodingName(TextEncoding encoding);

// Copies the ASCII bytes at the start of bytes into out and takes them off: ASCII reads the same
// in every encoding that has no byte-order mark, and survey data is mostly ASCII.
void TakeAscii(std::string_view& bytes, Text& out);

// One UTF-8 sequence at the start of bytes whose first byte is not ASCII.
struct Utf8Sequence {
  enum Kind { Valid, Invalid, Incomplete } kind;
  std::size_t length;  // Valid: the sequence; Invalid: the bytes to replace; Incomplete: all
  char32_t code = 0;   // Valid only
};
// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
Utf8Sequence ReadUtf8(std::string_view bytes);

// Decodes UTF-8 that may arrive in pieces; what is not UTF-8 becomes U+FFFD and is counted.
class Utf8Decoder {
 public:
  void Decode(std::string_view bytes, Text& out);
  void Finish(Text& out);
  std::size_t Replaced() const { return replaced_; }

 private:
  void Put(const Utf8Sequence& sequence, Text& out);

  std::string pending_;  // a sequence cut at the end of a piece
  std::size_t replaced_ = 0;
};

// Decodes UTF-16 of either byte order that may arrive in pieces; an odd last byte becomes U+FFFD
// and is counted.
class Utf16Decoder {
 public:
  explicit Utf16Decoder(bool bigEndian) : bigEndian_(bigEndian) {}
  void Decode(std::string_view bytes, Text& out);
  void Finish(Text& out);
  std::size_t Replaced() const { return replaced_; }

 private:
  void Put(char first, char second, Text& out) const;

  bool bigEndian_;
  std::string pending_;  // the first byte of a unit cut at the end of a piece
  std::size_t replaced_ = 0;
};

}  // namespace qlx
