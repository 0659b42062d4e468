#pragma once

#include <vector>

#include "worktext/text_utils.h"

namespace qlx {

// Where the pieces of a rebuilt text were taken from, so that a position in it can be traced to
// the text it was built from.
class SourceMap {
 public:
  void Add(std::size_t builtAt, std::size_t sourceAt) { pieces_.push_back({builtAt, sourceAt}); }
  // The source position of a position in the built text.
  std::size_t SourceOf(std::size_t builtAt) const;

 private:
  struct Piece {
    std::size_t builtAt;
    std::size_t sourceAt;
  };
  std::vector<Piece> pieces_;
};

// The data stream of the instrument's framed lines: each line loses its first character and its
// last six (five frame characters and the CR). Works in the text's own storage.
Text JoinFrames(Text workText, SourceMap* map = nullptr);

// Cuts a data stream into records ended by CR: a comma ends a record, and the text between the
// comma and the next "_" is joined to it. Works in the stream's own storage.
Text CutRecords(Text stream, SourceMap* map = nullptr);

struct CoordinatePoint {
  TextView name;
  TextView code;
  double x = 0;
  double y = 0;
  double h = 0;
  // The numbers as the instrument wrote them, and the point's text in the stream or record text.
  TextView xText, yText, hText;
  TextView source;
};

// Walks the coordinate stream: a header field, then name, X, Y, H fields per point.
template <typename OnPoint>
void WalkCoordinateStream(TextView stream, OnPoint onPoint);

enum class RecordKind { Station, Other, Point };

RecordKind KindOf(TextView record);

// The record with its first field dropped when it holds "'" after its first character.
TextView ApplyLeadingFieldRule(TextView record);

// Name, 9-character X, Y, H groups and code of a measured-coordinate point record (after the
// leading field rule).
CoordinatePoint ReadMeasuredPoint(TextView record);

// Walks the records of a record text, handing each to onRecord(record, kind).
template <typename OnRecord>
void WalkRecords(TextView records, OnRecord onRecord);

// Walks the point records of a measured-coordinate stream, skipping every other kind.
template <typename OnPoint>
void WalkMeasuredPoints(TextView records, OnPoint onPoint);

// Millimetres or raw angle units as the instrument writes them, scaled.
inline double Scaled(TextView field, double divisor) { return ParseNumber(field) / divisor; }

// -- implementation of the walks ---------------------------------------------------------------

template <typename OnPoint>
void WalkCoordinateStream(TextView stream, OnPoint onPoint) {
  NextToken(stream, '_');
  while (!Trim(stream).empty()) {
    stream = Trim(stream);
    const TextView start = stream;
    CoordinatePoint point;
    point.name = From(NextToken(stream, '_'), 1);
    point.xText = From(NextToken(stream, '_'), 1);
    point.yText = From(NextToken(stream, '_'), 1);
    point.hText = From(NextToken(stream, '_'), 1);
    point.x = Scaled(point.xText, 1000);
    point.y = Scaled(point.yText, 1000);
    point.h = Scaled(point.hText, 1000);
    point.source = start.substr(0, start.size() - stream.size());
    onPoint(point);
  }
}

template <typename OnRecord>
void WalkRecords(TextView records, OnRecord onRecord) {
  LineReader reader(records);
  while (!reader.AtEnd()) {
    const TextView record = reader.NextLine();
    onRecord(record, KindOf(record));
  }
}

template <typename OnPoint>
void WalkMeasuredPoints(TextView records, OnPoint onPoint) {
  WalkRecords(records, [&](TextView record, RecordKind kind) {
    if (kind != RecordKind::Point) return;
    CoordinatePoint point = ReadMeasuredPoint(ApplyLeadingFieldRule(record));
    point.source = record;
    onPoint(point);
  });
}

}  // namespace qlx
