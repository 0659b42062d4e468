#include "comm/download.h"

namespace qlx {

TextView DownloadDefaultName(DownloadKind kind) {
  return kind == DownloadKind::TotalStation ? u"科洛瑞全站仪.LX5" : u"科洛瑞电子水准仪.LV1";
}

int CountMarks(TextView text, std::u16string_view marks) {
  int count = 0;
  std::size_t position = 0;
  for (const char16_t mark : marks) {
    for (;;) {
      const std::size_t at = text.find(mark, position);
      if (at == TextView::npos || at == 0) break;
      position = at + 1;
      ++count;
    }
  }
  return count;
}

int CountDownloadPoints(TextView chunk) { return CountMarks(chunk, u"?Ux"); }

bool HasEndMark(TextView text) { return Contains(text, u'\x1A') || Contains(text, u'\x04'); }

ReceivedChunk DownloadReceiver::Receive(std::string_view bytes) {
  ReceivedChunk chunk;
  if (ended_) return chunk;
  bytes_ += bytes.size();
  decoder_.Decode(bytes, chunk.text);
  // A chunk's leading LFs belong to the CR LF that ended the previous chunk.
  chunk.text.erase(0, chunk.text.find_first_not_of(u'\n'));
  chunk.endMark = HasEndMark(chunk.text);
  if (chunk.endMark) {
    ended_ = true;
    decoder_.Finish(chunk.text);
  }
  chunk.points = CountDownloadPoints(chunk.text);
  return chunk;
}

Text DownloadReceiver::Finish() {
  Text rest;
  decoder_.Finish(rest);
  return rest;
}

}  // namespace qlx
