#pragma once

#include <array>

#include "records/instrument_stream.h"
#include "worktext/command_table.h"

namespace qlx {

// CASS line: name, code, Y, X, H, ended by CR.
void AppendCassLine(Text& line, TextView name, TextView code, TextView y, TextView x, TextView h);
// Control-point line: name, X, Y, H, ended by CR.
void AppendControlLine(Text& line, TextView name, TextView x, TextView y, TextView h);

// Hands each non-blank line of a text, trimmed, to onLine(line).
template <typename OnLine>
void WalkNonBlankLines(TextView text, OnLine onLine) {
  LineReader reader(text);
  while (!reader.AtEnd()) {
    const TextView line = Trim(reader.NextLine());
    if (!line.empty()) onLine(line);
  }
}

// The first `count` comma-separated fields of a line, trimmed; missing ones empty.
template <std::size_t count>
std::array<TextView, count> CommaFields(TextView line) {
  std::array<TextView, count> fields;
  for (auto& field : fields) field = NextToken(line, ',');
  return fields;
}

// Reads the non-blank lines of a comma-separated coordinate file, `count` fields each (missing
// ones empty), handing them to onLine(fields).
template <std::size_t count, typename OnLine>
void WalkCommaFile(TextView text, OnLine onLine) {
  WalkNonBlankLines(text, [&](TextView line) { onLine(CommaFields<count>(line).data()); });
}

void ConvertCoordToCass(Text input, const CommandParams&, LineSink& out, CommandReport&);
void ConvertMeasuredToCass(Text input, const CommandParams&, LineSink& out, CommandReport&);
void ConvertCoordToControl(Text input, const CommandParams&, LineSink& out, CommandReport&);
void ConvertMeasuredToControl(Text input, const CommandParams&, LineSink& out, CommandReport&);
void ConvertCassToControl(Text input, const CommandParams&, LineSink& out, CommandReport&);
void ConvertControlToCass(Text input, const CommandParams&, LineSink& out, CommandReport&);
void SwapCassXY(Text input, const CommandParams&, LineSink& out, CommandReport&);

}  // namespace qlx
