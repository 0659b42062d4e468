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
