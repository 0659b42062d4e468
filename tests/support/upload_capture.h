#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/upload_format.h"
#include "instrument_link.h"
#include "worktext/gbk_codec.h"

namespace qlx {

struct CapturedFrame {
  std::string bytes;
  Clock::time_point first;  // arrival of its first byte
  Clock::time_point last;   // arrival of its last byte
};

// Cuts what the instrument received into frames at their CR LF.
inline std::vector<CapturedFrame> CapturedFrames(const Instrument& instrument) {
  std::vector<CapturedFrame> frames;
  bool open = false;
  for (const auto& arrival : instrument.Arrivals()) {
    for (const char byte : arrival.bytes) {
      if (!open) frames.push_back({std::string(), arrival.at, arrival.at});
      open = true;
      frames.back().bytes += byte;
      frames.back().last = arrival.at;
      if (frames.back().bytes.ends_with("\r\n")) open = false;
    }
  }
  return frames;
}

// The block lines of the upload coordinate format that hold the record stream, each ended with
// CR LF, as a conversion writes them.
inline std::vector<Text> UploadBlockLines(TextView stream) {
  struct Lines : LineSink {
    void Append(TextView line) override { lines.emplace_back(line); }
    std::vector<Text> lines;
  } sink;
  BuildUploadBlocks(stream, sink);
  return sink.lines;
}

// An upload's frames: the start frame, the fixed first record, the lines, the end frame.
inline std::vector<std::string> UploadFramesOf(const std::vector<std::string>& lines) {
  std::vector<std::string> frames = {
      "\x02"
      "F00F000\x03\r\n",
      EncodeGbk(u"\x02测点1     +00001.000000200020-100000S092\x03\r\n").bytes};
  frames.insert(frames.end(), lines.begin(), lines.end());
  frames.push_back("\x02\x04\x03\r\n");
  return frames;
}

// Each frame waits for the pause after the one before it: 1 s after the start frame, 100 ms
// after every other. The far end notes a frame when its reader thread gets to run, which on a
// busy machine can be tens of milliseconds late and shortens the gap it sees; a missing pause
// still shows far more than the allowance.
inline void ExpectUploadPauses(const std::vector<CapturedFrame>& frames) {
  const auto allowance = std::chrono::milliseconds(50);
  for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
    const auto pause = std::chrono::milliseconds(i == 0 ? 1000 : 100);
    EXPECT_GE(frames[i + 1].first - frames[i].last, pause - allowance) << "after frame " << i;
  }
}

}  // namespace qlx
