#include "records/instrument_stream.h"

#include <algorithm>
#include <string>

namespace qlx {

namespace {

// Writes kept pieces back into the storage they were read from. Every piece lies at or after the
// write position, so nothing unread is overwritten.
class InPlaceWriter {
 public:
  InPlaceWriter(Text& storage, SourceMap* map) : storage_(storage), map_(map) {}

  void Put(TextView piece) {
    if (map_ != nullptr && !piece.empty()) {
      map_->Add(end_, static_cast<std::size_t>(piece.data() - storage_.data()));
    }
    std::char_traits<char16_t>::move(storage_.data() + end_, piece.data(), piece.size());
    end_ += piece.size();
  }

  void Put(char16_t c) {
    if (end_ == storage_.size()) {
      storage_.push_back(c);
    } else {
      storage_[end_] = c;
    }
    ++end_;
  }

  Text Finish() {
    storage_.resize(end_);
    return std::move(storage_);
  }

 private:
  Text& storage_;
  SourceMap* map_;
  std::size_t end_ = 0;
};

}  // namespace

std::size_t SourceMap::SourceOf(std::size_t builtAt) const {
  const auto after =
      std::upper_bound(pieces_.begin(), pieces_.end(), builtAt,
                       [](std::size_t at, const Piece& p) { return at < p.builtAt; });
  if (after == pieces_.begin()) return builtAt;
  const Piece& piece = *(after - 1);
  return piece.sourceAt + (builtAt - piece.builtAt);
}

Text JoinFrames(Text workText, SourceMap* map) {
  InPlaceWriter stream(workText, map);
  LineReader reader(workText);
  while (!reader.AtEnd()) {
    const TextView line = reader.NextLine();
    if (line.size() < 4) continue;
    stream.Put(Sub(line, 1, static_cast<long>(line.size()) - 7));
  }
  return stream.Finish();
}

Text CutRecords(Text stream, SourceMap* map) {
  InPlaceWriter records(stream, map);
  TextView rest(stream);
  while (!rest.empty()) {
    records.Put(NextToken(rest, ','));
    records.Put(NextToken(rest, '_'));
    records.Put(u'\r');
  }
  return records.Finish();
}

RecordKind KindOf(TextView record) {
  if (Contains(record, u')')) return RecordKind::Station;
  if (Contains(record, u'<')) return RecordKind::Other;
  return RecordKind::Point;
}

TextView ApplyLeadingFieldRule(TextView record) {
  if (Contains(From(record, 1), u'\'')) NextToken(record, '_');
  return record;
}

CoordinatePoint ReadMeasuredPoint(TextView record) {
  CoordinatePoint point;
  point.name = From(NextToken(record, '_'), 1);
  const TextView c = From(NextToken(record, '_'), 1);
  point.xText = Sub(c, 1, 9);
  point.yText = Sub(c, 10, 9);
  point.hText = Sub(c, 19, 9);
  point.x = Scaled(point.xText, 1000);
  point.y = Scaled(point.yText, 1000);
  point.h = Scaled(point.hText, 1000);
  point.code = From(NextToken(record, '_'), 1);
  return point;
}

}  // namespace qlx
