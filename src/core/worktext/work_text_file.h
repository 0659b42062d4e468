#pragma once

#include <string>
#include <string_view>

#include "worktext/gbk_codec.h"
#include "worktext/line_ends.h"

namespace qlx {

// Loads the bytes of a work-text file, which may arrive in pieces: GBK decoded, every line end
// made CR LF. Bytes that are not GBK are replaced and counted, so the caller can warn.
class WorkTextLoader {
 public:
  // Makes room for a file of this size, so that a large text is not copied as it grows.
  void Reserve(std::size_t bytes) { text_.reserve(bytes + bytes / 16); }
  void Feed(std::string_view bytes);
  Decoded Finish();

 private:
  GbkDecoder decoder_;
  CrLfWriter lines_;
  Text decoded_;
  Text text_;
};

Decoded LoadWorkText(std::string_view bytes);

// The bytes File Save writes for a work text that already has CR LF line ends.
inline Encoded SaveForm(TextView workText) { return EncodeGbk(workText); }

// Message texts for the two kinds of lossy conversion, shared by every front end.
Text ReplacedBytesWarning(std::size_t count);
Text UnmappableCharactersWarning(std::size_t count);

}  // namespace qlx
