#pragma once

#include "worktext/command_table.h"
#include "worktext/text_utils.h"

namespace qlx {

// The message for an integer part longer than the instrument's six digits.
Message OverlongIntegerMessage();

// Rewrites a number text as a sign, six integer digits and at least three fraction digits.
// False when the integer part is too long: the text is then left as the split left it.
bool FormatUploadNumber(Text& number);

// XOR of the block's characters, each as 8 bits (a unit above 255 by its top eight bits),
// written as three digits.
Text UploadChecksum(TextView block);

// Adds one point to the record stream; reports each over-long number.
void AppendUploadRecord(Text& stream, TextView name, Text x, Text y, Text h, CommandReport& report);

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

void ConvertCassToUpload(Text input, const CommandParams&, LineSink& out, CommandReport& report);
void ConvertControlToUpload(Text input, const CommandParams&, LineSink& out, CommandReport& report);

}  // namespace qlx
