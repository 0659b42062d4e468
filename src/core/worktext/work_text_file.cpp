#include "worktext/work_text_file.h"

namespace qlx {

void WorkTextLoader::Feed(std::string_view bytes) {
  decoded_.clear();
  decoder_.Decode(bytes, decoded_);
  lines_.Append(text_, decoded_);
}

Decoded WorkTextLoader::Finish() {
  decoded_.clear();
  decoder_.Finish(decoded_);
  lines_.Append(text_, decoded_);
  Text().swap(decoded_);
  return Decoded{std::move(text_), decoder_.Replaced()};
}

Decoded LoadWorkText(std::string_view bytes) {
  WorkTextLoader loader;
  loader.Feed(bytes);
  return loader.Finish();
}

Text ReplacedBytesWarning(std::size_t count) {
  Text text = u"警告：";
  AppendInt(text, static_cast<long long>(count));
  text += u" 个字节不是有效的 GBK 编码，已替换为 \uFFFD。";
  return text;
}

Text UnmappableCharactersWarning(std::size_t count) {
  Text text = u"警告：";
  AppendInt(text, static_cast<long long>(count));
  text += u" 个字符无法用 GBK 编码保存，已写为 ?。";
  return text;
}

}  // namespace qlx
