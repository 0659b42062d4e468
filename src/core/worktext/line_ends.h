#pragma once

#include "worktext/text_utils.h"

namespace qlx {

// Writes text with each CR LF, lone CR and lone LF as CR LF. One writer spans the pieces of one
// loaded file, so a CR LF split between two pieces stays one line end.
class CrLfWriter {
 public:
  void Append(Text& out, TextView piece);

 private:
  bool afterCr_ = false;
};

// One insertion into the view: a CR at the end of one insertion and an LF at the start of the
// next are two line ends.
void AppendWithCrLf(Text& out, TextView piece);

Text WithCrLf(TextView text);

}  // namespace qlx
