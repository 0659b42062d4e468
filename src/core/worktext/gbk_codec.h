#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "worktext/text_utils.h"

namespace qlx {

// GBK (code page 936) as glibc's iconv "GBK" reads and writes it, from a table made from that
// iconv (tools/gbk_table), so that every platform reads a file alike.

// Decodes GBK bytes that may arrive in pieces: a two-byte character split between two pieces is
// completed by the next one. Bytes that are not GBK become U+FFFD and are counted.
class GbkDecoder {
 public:
  void Decode(std::string_view bytes, Text& out);
  // Ends the input: a lead byte still waiting for its partner is replaced.
  void Finish(Text& out);
  std::size_t Replaced() const { return replaced_; }

 private:
  unsigned char pending_ = 0;  // a lead byte that ended the last piece, or 0
  std::size_t replaced_ = 0;
};

// Encodes text as GBK in as many calls as it comes in; what GBK cannot hold is written as '?'.
class GbkEncoder {
 public:
  // Appends the bytes of text; returns how many characters GBK could not hold.
  std::size_t Encode(TextView text, std::string& bytes);
};

struct Decoded {
  Text text;
  std::size_t replaced = 0;
};

struct Encoded {
  std::string bytes;
  std::size_t unmappable = 0;  // characters GBK cannot hold, written as '?'
};

Decoded DecodeGbk(std::string_view bytes);
Encoded EncodeGbk(TextView text);

}  // namespace qlx
