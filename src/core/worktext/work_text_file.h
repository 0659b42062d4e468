#pragma once

#include <string>
#include <string_view>

#include "worktext/gbk_codec.h"
#include "worktext/line_ends.h"
#include "worktext/text_encoding.h"

namespace qlx {

struct LoadedText {
  Text text;
  std::size_t replaced = 0;  // bytes that were not of the encoding, each now U+FFFD
  TextEncoding encoding = TextEncoding::Gbk;
};

// Loads the bytes of a work-text file, which may arrive in pieces: decoded, every line end made
// CR LF. The encoding is decided on load: a byte-order mark says UTF-8, UTF-16LE or UTF-16BE;
// without one, text that is valid UTF-8 and holds a character of three or more bytes is UTF-8;
// anything else is GBK. Bytes that are not of the encoding are replaced and counted, so the caller
// can warn.
class WorkTextLoader {
 public:
  // Makes room for a file of this size, so that a large text is not copied as it grows.
  void Reserve(std::size_t bytes);
  void Feed(std::string_view bytes);
  LoadedText Finish();

 private:
  enum class State {
    Head,       // the first bytes, until a byte-order mark can be told
    Ascii,      // nothing but ASCII so far, which every encoding reads the same
    MaybeUtf8,  // valid UTF-8 since the first other byte, held until that is sure enough
    Decided,
  };

  void TakeByteOrderMark();
  void Decode(std::string_view bytes);
  void Hold(std::string_view bytes);
  void Decide(TextEncoding encoding);

  State state_ = State::Head;
  TextEncoding encoding_ = TextEncoding::Gbk;
  std::string held_;         // the head, or the bytes since the first non-ASCII one
  std::size_t checked_ = 0;  // how much of held_ is known to be valid UTF-8
  static constexpr std::size_t kNoneYet = std::string::npos;
  std::size_t firstWide_ = kNoneYet;  // where in held_ the first sequence of 3 or more bytes is
  GbkDecoder gbk_;
  Utf8Decoder utf8_;
  Utf16Decoder utf16_{false};
  CrLfWriter lines_;
  Text decoded_;
  Text text_;
};

LoadedText LoadWorkText(std::string_view bytes);

// The bytes File Save writes for a work text that already has CR LF line ends.
inline Encoded SaveForm(TextView workText) { return EncodeGbk(workText); }

// Message texts of loading and saving, shared by every front end.
Text ReplacedBytesWarning(std::size_t count, TextEncoding encoding = TextEncoding::Gbk);
Text UnmappableCharactersWarning(std::size_t count);
// Which encoding a file was read in, when it was not GBK; empty for GBK.
Text EncodingNotice(TextEncoding encoding);

}  // namespace qlx
