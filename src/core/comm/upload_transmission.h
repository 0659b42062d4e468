#pragma once

#include <optional>

#include "worktext/text_utils.h"

namespace qlx {

enum class FrameKind { Start, FirstRecord, Data, End };

struct UploadFrame {
  FrameKind kind;
  Text text;
  int pauseAfterMs = 0;  // the instrument's time to take the frame in
  int points = 0;        // data lines only
};

// The 'x' tags of a line sent to the instrument; one in the first position is not counted.
int CountUploadPoints(TextView line);

// The points an upload of the work text will have sent once its last data line is out.
int CountUploadTextPoints(TextView workText);

// The frames of one upload in the order they are written: the start frame, the fixed first
// record, every non-blank line of the work text trimmed and ended with CR LF, the end frame.
class UploadFrames {
 public:
  explicit UploadFrames(Text workText);
  UploadFrames(const UploadFrames&) = delete;
  UploadFrames& operator=(const UploadFrames&) = delete;

  std::optional<UploadFrame> Next();

 private:
  const Text text_;
  LineReader lines_;
  FrameKind next_ = FrameKind::Start;
  bool done_ = false;
};

}  // namespace qlx
