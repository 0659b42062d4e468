#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "worktext/command_table.h"
#include "worktext/text_utils.h"

namespace qlx {

// Writes a number text as a sign, six integer digits and at least three fraction digits.
// False when the integer part is too long: what the split left after the fraction is written.
bool AppendUploadNumber(Text& out, TextView number);

// XOR of the block's characters, each as 8 bits (a unit above 255 by its top eight bits),
// written as three digits.
void AppendUploadChecksum(Text& out, TextView block);

// The numbers of one conversion whose integer part is longer than the instrument's six digits,
// told in one message: their count, then the first few with their line.
class OverlongNumbers {
 public:
  // Values added are views into `source`, which must outlive this.
  explicit OverlongNumbers(TextView source) : source_(source) {}

  void Add(char16_t coordinate, TextView value);
  // Nothing when there were none.
  std::optional<Message> Report() const;

 private:
  struct Found {
    char16_t coordinate;
    TextView value;
  };
  static constexpr std::size_t kShown = 5;

  TextView source_;
  std::size_t count_ = 0;
  std::vector<Found> first_;
};

// Adds one point to the record stream; the coordinates are views into the source, so that an
// over-long number can be told with its line.
void AppendUploadRecord(Text& stream, TextView name, TextView x, TextView y, TextView h,
                        OverlongNumbers& overlong);

// Cuts the record stream into 128-character blocks, each framed with STX, block digit, checksum,
// ETX and CR LF, and sends them as the stream grows: no more than a block's worth is held.
class UploadBlockWriter {
 public:
  explicit UploadBlockWriter(LineSink& out) : out_(out) {}

  // Sends the whole blocks at the front of the stream and takes them off it.
  void SendWholeBlocks(Text& stream);
  // Sends the rest of the stream, the last block padded with spaces.
  void Finish(TextView stream);

 private:
  LineSink& out_;
  Text line_;
  int digit_ = 0;
};

void BuildUploadBlocks(TextView stream, LineSink& out);

// A point of an upload source as views into the source text.
struct UploadSourcePoint {
  TextView name, x, y, h;
};
// Takes a point of the source; false stops the walk.
using OnUploadPoint = std::function<bool(const UploadSourcePoint& point)>;
// Hands the points of a source to onPoint in order.
using UploadSourceWalk = void (*)(TextView source, const CommandParams& params,
                                  const OnUploadPoint& onPoint);

// The record stream of a source's points, as framed blocks. A source CheckUploadNumbers refuses
// fails the report.
void ConvertToUpload(TextView source, const CommandParams& params, UploadSourceWalk walk,
                     LineSink& out, CommandReport& report);
// The instrument takes only digits: a coordinate that is neither empty nor a decimal number
// refuses the source, naming its line and coordinate.
std::optional<Message> CheckUploadNumbers(TextView source, const CommandParams& params,
                                          UploadSourceWalk walk);

void ConvertCassToUpload(Text input, const CommandParams&, LineSink& out, CommandReport& report);
std::optional<Message> CheckCassToUpload(TextView input, const CommandParams& params);
void ConvertControlToUpload(Text input, const CommandParams&, LineSink& out, CommandReport& report);
std::optional<Message> CheckControlToUpload(TextView input, const CommandParams& params);

}  // namespace qlx
