#pragma once

#include <cstdint>
#include <string_view>

#include "worktext/gbk_codec.h"
#include "worktext/text_utils.h"

namespace qlx {

enum class DownloadKind { TotalStation = 0, Level = 1 };

// The name a finished download gives the document.
TextView DownloadDefaultName(DownloadKind kind);

// Counts the marks in the order given, one search position for all of them: each mark is counted
// while it is found behind that position at an index above 0, and the position moves behind it.
int CountMarks(TextView text, std::u16string_view marks);

// The points a received chunk holds, counted by '?', 'U' and 'x'.
int CountDownloadPoints(TextView chunk);

// 0x1A or 0x04 anywhere in the text ends a download.
bool HasEndMark(TextView text);

struct ReceivedChunk {
  Text text;  // what goes into the work text
  int points = 0;
  bool endMark = false;
};

// Turns the chunks of bytes one download receives into work text. The chunks are decoded as one
// stream, so a two-byte character split between two chunks stays whole; zero bytes are kept.
class DownloadReceiver {
 public:
  // Nothing more is taken once a chunk held the end mark.
  ReceivedChunk Receive(std::string_view bytes);
  // The download stopped without its end mark: a lead byte still waiting for its partner.
  Text Finish();

  bool Ended() const { return ended_; }
  std::uint64_t BytesReceived() const { return bytes_; }
  // Bytes that were not GBK, each taken in as U+FFFD.
  std::size_t BytesReplaced() const { return decoder_.Replaced(); }

 private:
  GbkDecoder decoder_;
  std::uint64_t bytes_ = 0;
  bool ended_ = false;
};

}  // namespace qlx
