#include "records/point_reader.h"

#include <algorithm>

#include "records/coordinate_files.h"
#include "records/instrument_stream.h"
#include "worktext/line_counter.h"

namespace qlx {

namespace {

constexpr PointKindName kKindNames[] = {
    {PointTextKind::Cass, "cass", u"南方CASS"},
    {PointTextKind::ControlPoints, "control", u"控制点"},
    {PointTextKind::DetailPoints, "detail", u"碎部点成果"},
    {PointTextKind::CoordinateData, "coord", u"坐标数据"},
    {PointTextKind::MeasuredCoordinates, "measured", u"测量坐标数据"},
};

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Millimetres as the instrument writes them: blanks before, a sign, digits.
bool IsMillimetres(TextView field) {
  if (field.size() > kLongestParsedNumber) return false;
  field = TrimStart(field);
  if (!field.empty() && (field[0] == u'+' || field[0] == u'-')) field.remove_prefix(1);
  return !field.empty() && std::all_of(field.begin(), field.end(), IsDigit);
}

Text Number(std::size_t n) {
  Text text;
  AppendInt(text, static_cast<long long>(n));
  return text;
}

Text Quoted(TextView text) {
  Text quoted = u"“";
  quoted += text;
  quoted += u"”";
  return quoted;
}

Text OnLine(std::size_t line) {
  Text text = u"第 ";
  AppendInt(text, static_cast<long long>(line));
  text += u" 行";
  return text;
}

// One kind's try: the points read, and why it stopped when it did not read them all.
struct Attempt {
  PointTextKind kind;
  std::vector<SurveyPoint> points;
  Text failure;

  bool Read() const { return failure.empty() && !points.empty(); }
  void Fail(Text why) {
    if (failure.empty()) failure = std::move(why);
  }
};

struct CommaLayout {
  std::size_t fields;
  int code;  // -1: none
  int x, y, h;
};

CommaLayout LayoutOf(PointTextKind kind) {
  switch (kind) {
    case PointTextKind::ControlPoints:
      return {4, -1, 1, 2, 3};
    case PointTextKind::DetailPoints:
      return {5, 1, 2, 3, 4};
    default:
      return {5, 1, 3, 2, 4};
  }
}

std::size_t FieldCount(TextView line) {
  return static_cast<std::size_t>(std::count(line.begin(), line.end(), u',')) + 1;
}

// Without a kind, the first line's field count decides between CASS and control points.
Attempt ReadCommaFile(TextView text, std::optional<PointTextKind> kind) {
  Attempt attempt{kind.value_or(PointTextKind::Cass), {}, {}};
  LineCounter lines(text);
  WalkNonBlankLines(text, [&](TextView line) {
    if (!attempt.failure.empty()) return;
    const std::size_t at = lines.LineAt(static_cast<std::size_t>(line.data() - text.data()));
    const std::size_t count = FieldCount(line);
    if (!kind) {
      if (count != 4 && count != 5) {
        attempt.Fail(OnLine(at) + u"有 " + Number(count) +
                     u" 个字段，南方CASS和碎部点成果每行 5 个，控制点每行 4 个");
        return;
      }
      kind = count == 4 ? PointTextKind::ControlPoints : PointTextKind::Cass;
      attempt.kind = *kind;
    }
    const CommaLayout layout = LayoutOf(*kind);
    if (count != layout.fields) {
      attempt.Fail(OnLine(at) + u"有 " + Number(count) + u" 个字段，应有 " + Number(layout.fields) +
                   u" 个");
      return;
    }
    const auto f = CommaFields<5>(line);
    for (const int i : {layout.x, layout.y, layout.h}) {
      if (!IsDecimalNumber(f[i])) {
        attempt.Fail(OnLine(at) + u"的第 " + Number(static_cast<std::size_t>(i) + 1) + u" 个字段" +
                     Quoted(f[i]) + u"不是数字");
        return;
      }
    }
    const TextView code = layout.code < 0 ? TextView() : f[layout.code];
    attempt.points.push_back({Text(f[0]), Text(code), ParseNumber(f[layout.x]),
                              ParseNumber(f[layout.y]), ParseNumber(f[layout.h]), at});
  });
  if (attempt.points.empty()) attempt.Fail(u"没有一行点");
  return attempt;
}

// Adds the instrument's points of a walk, each traced back to its line, checking that each holds
// millimetres where its coordinates belong (in groups of `width` characters, when not 0).
template <typename Walk, typename ToSource>
void ReadInstrumentPoints(Attempt& attempt, TextView text, std::size_t width, Walk walk,
                          ToSource toSource) {
  LineCounter lines(text);
  walk([&](const CoordinatePoint& p) {
    if (!attempt.failure.empty()) return;
    const std::size_t at = lines.LineAt(toSource(p.source.data()));
    for (const TextView number : {p.xText, p.yText, p.hText}) {
      if (!IsMillimetres(number) || (width != 0 && number.size() != width)) {
        attempt.Fail(OnLine(at) + u"：点" + Quoted(p.name) + u"的坐标" + Quoted(number) +
                     (width != 0 ? u"不是 9 位的毫米数" : u"不是毫米数"));
        return;
      }
    }
    attempt.points.push_back({Text(p.name), Text(p.code), p.x, p.y, p.h, at});
  });
  if (attempt.points.empty()) attempt.Fail(u"没有一个点");
}

Attempt ReadCoordinateData(TextView text) {
  Attempt attempt{PointTextKind::CoordinateData, {}, {}};
  SourceMap frames;
  const Text stream = JoinFrames(Text(text), &frames);
  ReadInstrumentPoints(
      attempt, text, 0, [&](auto onPoint) { WalkCoordinateStream(stream, onPoint); },
      [&](const char16_t* at) {
        return frames.SourceOf(static_cast<std::size_t>(at - stream.data()));
      });
  return attempt;
}

Attempt ReadMeasuredCoordinates(TextView text) {
  Attempt attempt{PointTextKind::MeasuredCoordinates, {}, {}};
  SourceMap frames;
  SourceMap cuts;
  const Text records = CutRecords(JoinFrames(Text(text), &frames), &cuts);
  ReadInstrumentPoints(
      attempt, text, 9, [&](auto onPoint) { WalkMeasuredPoints(records, onPoint); },
      [&](const char16_t* at) {
        return frames.SourceOf(cuts.SourceOf(static_cast<std::size_t>(at - records.data())));
      });
  return attempt;
}

Attempt Try(TextView text, PointTextKind kind) {
  switch (kind) {
    case PointTextKind::CoordinateData:
      return ReadCoordinateData(text);
    case PointTextKind::MeasuredCoordinates:
      return ReadMeasuredCoordinates(text);
    default:
      return ReadCommaFile(text, kind);
  }
}

PointReading Success(Attempt& attempt) { return {attempt.kind, std::move(attempt.points), {}}; }

PointReading Failure(Text reason) { return {std::nullopt, {}, std::move(reason)}; }

}  // namespace

std::span<const PointKindName> PointKindNames() { return kKindNames; }

const PointKindName& NameOf(PointTextKind kind) {
  return *std::find_if(std::begin(kKindNames), std::end(kKindNames),
                       [kind](const PointKindName& n) { return n.kind == kind; });
}

Text DrawnText(TextView text) {
  Text drawn;
  drawn.reserve(text.size());
  for (const char16_t c : text) {
    if (c >= 0x20 && (c < 0x7F || c > 0x9F)) drawn += c;
  }
  return drawn;
}

PointReading ReadPoints(TextView workText, std::optional<PointTextKind> as) {
  if (Trim(workText).empty()) return Failure(u"工作文本是空的，没有点。");
  if (as) {
    Attempt attempt = Try(workText, *as);
    if (attempt.Read()) return Success(attempt);
    return Failure(u"工作文本不是" + Text(NameOf(*as).title) + u"：" + attempt.failure + u"。");
  }

  std::vector<Attempt> attempts;
  attempts.push_back(ReadCommaFile(workText, std::nullopt));
  if (attempts.back().Read()) return Success(attempts.back());
  for (const PointTextKind kind :
       {PointTextKind::CoordinateData, PointTextKind::MeasuredCoordinates}) {
    attempts.push_back(Try(workText, kind));
    if (attempts.back().Read()) return Success(attempts.back());
  }

  // The try that came furthest says best what is wrong. On a tie the instrument's kinds come first
  // for a text that holds their field separator, records cut by commas before the coordinate
  // stream, which has none.
  if (Contains(workText, u'_')) {
    std::rotate(attempts.begin(), attempts.begin() + 1, attempts.end());
    if (Contains(workText, u',')) std::swap(attempts[0], attempts[1]);
  }
  const Attempt& furthest = *std::max_element(
      attempts.begin(), attempts.end(),
      [](const Attempt& a, const Attempt& b) { return a.points.size() < b.points.size(); });
  return Failure(
      u"工作文本中没有点：它不是南方CASS、控制点或碎部点成果文件，也不是全站仪的坐标数据或测量坐标"
      u"数据"
      u"（按" +
      Text(NameOf(furthest.kind).title) + u"读：" + furthest.failure + u"）。");
}

}  // namespace qlx
