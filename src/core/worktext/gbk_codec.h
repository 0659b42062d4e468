#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "worktext/text_utils.h"

namespace qlx {

// Decodes GBK (code page 936) bytes that may arrive in pieces: a two-byte character split between
// two pieces is completed by the next one. Bytes that are not GBK become U+FFFD and are counted.
class GbkDecoder {
 public:
  GbkDecoder();
  ~GbkDecoder();
  GbkDecoder(const GbkDecoder&) = delete;
  GbkDecoder& operator=(const GbkDecoder&) = delete;

  void Decode(std::string_view bytes, Text& out);
  // Ends the input: a lead byte still waiting for its partner is replaced.
  void Finish(Text& out);
  std::size_t Replaced() const { return replaced_; }

 private:
  void DecodeRun(std::string_view run, Text& out);
  void ResolvePending(std::string_view& bytes, Text& out);

  void* cd_;
  std::string pending_;
  std::size_t replaced_ = 0;
};

// Encodes text as GBK in as many calls as it comes in; what GBK cannot hold is written as '?'.
class GbkEncoder {
 public:
  GbkEncoder();
  ~GbkEncoder();
  GbkEncoder(const GbkEncoder&) = delete;
  GbkEncoder& operator=(const GbkEncoder&) = delete;

  // Appends the bytes of text; returns how many characters GBK could not hold.
  std::size_t Encode(TextView text, std::string& bytes);

 private:
  void* cd_;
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
