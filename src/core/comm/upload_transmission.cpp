#include "comm/upload_transmission.h"

#include "comm/download.h"

namespace qlx {

namespace {

constexpr int kStartPauseMs = 1000;
constexpr int kFirstRecordPauseMs = 100;
constexpr int kLinePauseMs = 100;

}  // namespace

int CountUploadPoints(TextView line) { return CountMarks(line, u"x"); }

int CountUploadTextPoints(TextView workText) {
  int points = 0;
  LineReader lines(Trim(workText));
  while (!lines.AtEnd()) points += CountUploadPoints(Trim(lines.NextLine()));
  return points;
}

UploadFrames::UploadFrames(Text workText) : text_(std::move(workText)), lines_(Trim(text_)) {}

std::optional<UploadFrame> UploadFrames::Next() {
  if (done_) return std::nullopt;
  switch (next_) {
    case FrameKind::Start:
      next_ = FrameKind::FirstRecord;
      return UploadFrame{FrameKind::Start,
                         u"\x02"
                         u"F00F000\x03\r\n",
                         kStartPauseMs};
    case FrameKind::FirstRecord:
      next_ = FrameKind::Data;
      return UploadFrame{FrameKind::FirstRecord,
                         u"\x02测点1     +00001.000000200020-100000S092\x03\r\n",
                         kFirstRecordPauseMs};
    case FrameKind::Data:
      if (!lines_.AtEnd()) {
        Text line(Trim(lines_.NextLine()));
        line += u"\r\n";
        const int points = CountUploadPoints(line);
        return UploadFrame{FrameKind::Data, std::move(line), kLinePauseMs, points};
      }
      [[fallthrough]];
    case FrameKind::End:
      done_ = true;
      return UploadFrame{FrameKind::End, u"\x02\x04\x03\r\n", 0};
  }
  return std::nullopt;
}

}  // namespace qlx
