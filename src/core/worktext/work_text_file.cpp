#include "worktext/work_text_file.h"

#include <algorithm>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace qlx {

namespace {

constexpr std::size_t kHeadSize = 3;  // the longest byte-order mark
// Valid UTF-8 over this many bytes after the first character of three or more bytes makes UTF-8
// sure. GBK text is never valid UTF-8 for long, and so a UTF-8 file is not held whole; a later
// byte that is not UTF-8 is then replaced like any bad byte.
constexpr std::size_t kUtf8Evidence = 1 << 20;

// A large text is touched page by page as it fills. In huge pages that is a few hundred faults
// instead of fifty thousand for 100 MB, which on a virtual machine is a third of a conversion.
void AdviseHugePages(const void* data, std::size_t size) {
#if defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t begin = (start + kHuge - 1) & ~(kHuge - 1);
  const std::uintptr_t end = (start + size) & ~(kHuge - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)size;
#endif
}

}  // namespace

void WorkTextLoader::Reserve(std::size_t bytes) {
  text_.reserve(bytes + bytes / 16);
  AdviseHugePages(text_.data(), text_.capacity() * sizeof(char16_t));
}

void WorkTextLoader::Feed(std::string_view bytes) {
  decoded_.clear();
  if (state_ == State::Head) {
    const std::size_t take = std::min(bytes.size(), kHeadSize - held_.size());
    held_.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    if (held_.size() < kHeadSize) return;
    TakeByteOrderMark();
  }
  Decode(bytes);
  lines_.Append(text_, decoded_);
}

LoadedText WorkTextLoader::Finish() {
  decoded_.clear();
  if (state_ == State::Head) TakeByteOrderMark();  // a file shorter than the longest mark
  if (state_ == State::MaybeUtf8) {
    const bool utf8 = checked_ == held_.size() && firstWide_ != kNoneYet;
    Decide(utf8 ? TextEncoding::Utf8 : TextEncoding::Gbk);
  }
  gbk_.Finish(decoded_);
  utf8_.Finish(decoded_);
  utf16_.Finish(decoded_);
  lines_.Append(text_, decoded_);
  Text().swap(decoded_);
  return LoadedText{std::move(text_), gbk_.Replaced() + utf8_.Replaced() + utf16_.Replaced(),
                    encoding_};
}

void WorkTextLoader::TakeByteOrderMark() {
  const std::string head = std::move(held_);
  held_.clear();
  std::string_view rest = head;
  state_ = State::Ascii;
  if (rest.starts_with("\xEF\xBB\xBF")) {
    rest.remove_prefix(3);
    Decide(TextEncoding::Utf8);
  } else if (rest.starts_with("\xFF\xFE")) {
    rest.remove_prefix(2);
    Decide(TextEncoding::Utf16Le);
  } else if (rest.starts_with("\xFE\xFF")) {
    rest.remove_prefix(2);
    Decide(TextEncoding::Utf16Be);
  }
  Decode(rest);
}

void WorkTextLoader::Decode(std::string_view bytes) {
  switch (state_) {
    case State::Head:
      return;
    case State::Ascii:
      TakeAscii(bytes, decoded_);
      if (bytes.empty()) return;
      state_ = State::MaybeUtf8;
      Hold(bytes);
      return;
    case State::MaybeUtf8:
      Hold(bytes);
      return;
    case State::Decided:
      break;
  }
  switch (encoding_) {
    case TextEncoding::Gbk:
      gbk_.Decode(bytes, decoded_);
      break;
    case TextEncoding::Utf8:
      utf8_.Decode(bytes, decoded_);
      break;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
      utf16_.Decode(bytes, decoded_);
      break;
  }
}

// Holds the bytes since the first non-ASCII one while they are valid UTF-8; the first that is not
// makes the whole text GBK. Two-byte sequences alone prove nothing: many GBK characters (路 is
// C2 B7, the UTF-8 of "·") have their shape, while every Chinese character takes three bytes in
// UTF-8.
void WorkTextLoader::Hold(std::string_view bytes) {
  held_.append(bytes);
  while (checked_ < held_.size()) {
    if (firstWide_ != kNoneYet && checked_ - firstWide_ >= kUtf8Evidence) {
      return Decide(TextEncoding::Utf8);
    }
    if (static_cast<unsigned char>(held_[checked_]) < 0x80) {
      ++checked_;
      continue;
    }
    const Utf8Sequence sequence = ReadUtf8(std::string_view(held_).substr(checked_));
    if (sequence.kind == Utf8Sequence::Invalid) return Decide(TextEncoding::Gbk);
    if (sequence.kind == Utf8Sequence::Incomplete) break;
    if (sequence.length >= 3 && firstWide_ == kNoneYet) firstWide_ = checked_;
    checked_ += sequence.length;
  }
}

void WorkTextLoader::Decide(TextEncoding encoding) {
  state_ = State::Decided;
  encoding_ = encoding;
  if (encoding == TextEncoding::Utf16Be) utf16_ = Utf16Decoder(true);
  const std::string held = std::move(held_);
  held_.clear();
  Decode(held);
}

LoadedText LoadWorkText(std::string_view bytes) {
  WorkTextLoader loader;
  loader.Feed(bytes);
  return loader.Finish();
}

Text ReplacedBytesWarning(std::size_t count, TextEncoding encoding) {
  Text text = u"警告：";
  AppendInt(text, static_cast<long long>(count));
  text += u" 个字节不是有效的 ";
  text += EncodingName(encoding);
  text += u" 编码，已替换为 \uFFFD。";
  return text;
}

Text UnmappableCharactersWarning(std::size_t count) {
  Text text = u"警告：";
  AppendInt(text, static_cast<long long>(count));
  text += u" 个字符无法用 GBK 编码保存，已写为 ?。";
  return text;
}

Text EncodingNotice(TextEncoding encoding) {
  if (encoding == TextEncoding::Gbk) return {};
  Text text = u"已按 ";
  text += EncodingName(encoding);
  text += u" 编码读入；保存时写为 GBK 编码。";
  return text;
}

}  // namespace qlx
