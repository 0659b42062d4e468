#include "records/coordinate_files.h"

namespace qlx {

namespace {

void AppendJoined(Text& line, std::initializer_list<TextView> fields) {
  bool first = true;
  for (TextView field : fields) {
    if (!first) line.push_back(u',');
    line += field;
    first = false;
  }
  line.push_back(u'\r');
}

// Formats each point's metres for the line writer, in texts that keep their room from point to
// point: a large file is not a million small allocations.
struct MetreTexts {
  void Format(const CoordinatePoint& p) {
    Set(x, p.x);
    Set(y, p.y);
    Set(h, p.h);
  }
  Text x, y, h;

 private:
  static void Set(Text& text, double metres) {
    text.clear();
    AppendFixed(text, metres, 3);
  }
};

template <typename Walk>
void WriteCass(Walk walk, LineSink& out) {
  Text line;
  MetreTexts m;
  walk([&](const CoordinatePoint& p) {
    m.Format(p);
    line.clear();
    AppendCassLine(line, p.name, p.code, m.y, m.x, m.h);
    out.Append(line);
  });
}

template <typename Walk>
void WriteControl(Walk walk, LineSink& out) {
  Text line;
  MetreTexts m;
  walk([&](const CoordinatePoint& p) {
    m.Format(p);
    line.clear();
    AppendControlLine(line, p.name, m.x, m.y, m.h);
    out.Append(line);
  });
}

auto CoordinateWalk(const Text& stream) {
  return [&stream](auto onPoint) { WalkCoordinateStream(stream, onPoint); };
}

auto MeasuredWalk(const Text& records) {
  return [&records](auto onPoint) { WalkMeasuredPoints(records, onPoint); };
}

}  // namespace

void AppendCassLine(Text& line, TextView name, TextView code, TextView y, TextView x, TextView h) {
  AppendJoined(line, {name, code, y, x, h});
}

void AppendControlLine(Text& line, TextView name, TextView x, TextView y, TextView h) {
  AppendJoined(line, {name, x, y, h});
}

void ConvertCoordToCass(Text input, const CommandParams&, LineSink& out, CommandReport&) {
  const Text stream = JoinFrames(std::move(input));
  WriteCass(CoordinateWalk(stream), out);
}

void ConvertMeasuredToCass(Text input, const CommandParams&, LineSink& out, CommandReport&) {
  const Text records = CutRecords(JoinFrames(std::move(input)));
  WriteCass(MeasuredWalk(records), out);
}

void ConvertCoordToControl(Text input, const CommandParams&, LineSink& out, CommandReport&) {
  const Text stream = JoinFrames(std::move(input));
  WriteControl(CoordinateWalk(stream), out);
}

void ConvertMeasuredToControl(Text input, const CommandParams&, LineSink& out, CommandReport&) {
  const Text records = CutRecords(JoinFrames(std::move(input)));
  WriteControl(MeasuredWalk(records), out);
}

void ConvertCassToControl(Text input, const CommandParams&, LineSink& out, CommandReport&) {
  Text line;
  WalkCommaFile<5>(input, [&](const TextView* f) {
    line.clear();
    AppendControlLine(line, f[0], f[3], f[2], f[4]);
    out.Append(line);
  });
}

void ConvertControlToCass(Text input, const CommandParams&, LineSink& out, CommandReport&) {
  Text line;
  WalkCommaFile<4>(input, [&](const TextView* f) {
    line.clear();
    AppendCassLine(line, f[0], TextView(), f[2], f[1], f[3]);
    out.Append(line);
  });
}

void SwapCassXY(Text input, const CommandParams&, LineSink& out, CommandReport&) {
  Text line;
  WalkCommaFile<5>(input, [&](const TextView* f) {
    line.clear();
    AppendCassLine(line, f[0], f[1], f[3], f[2], f[4]);
    out.Append(line);
  });
}

}  // namespace qlx
