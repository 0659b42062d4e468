#include "formats/custom_text.h"

#include "formats/format_template.h"
#include "formats/raw_observations.h"

namespace qlx {

namespace {

// Lays out coordinate points; the metre texts are kept between points to spare allocations.
class CoordinateRecords {
 public:
  CoordinateRecords(TextView format, LineSink& out) : format_(format), out_(out) {}

  void operator()(const CoordinatePoint& p) {
    Metres(x_, p.x);
    Metres(y_, p.y);
    Metres(h_, p.h);
    const TemplateElement elements[] = {
        {u"Text", Trim(p.name)}, {u"Code", Trim(p.code)}, {u"X", x_}, {u"Y", y_}, {u"H", h_}};
    record_.clear();
    ExpandTemplate(format_, elements, record_);
    out_.Append(record_);
  }

 private:
  static void Metres(Text& text, double value) {
    text.clear();
    AppendFixed(text, value, 3);
  }

  TextView format_;
  LineSink& out_;
  Text x_, y_, h_, record_;
};

}  // namespace

void ConvertCoordToCustom(Text input, const CommandParams& params, LineSink& out, CommandReport&) {
  const Text stream = JoinFrames(std::move(input));
  CoordinateRecords layout(params.formatTemplate, out);
  WalkCoordinateStream(stream, [&](const CoordinatePoint& p) { layout(p); });
}

void ConvertMeasuredToCustom(Text input, const CommandParams& params, LineSink& out,
                             CommandReport&) {
  const Text records = CutRecords(JoinFrames(std::move(input)));
  CoordinateRecords layout(params.formatTemplate, out);
  WalkMeasuredPoints(records, [&](const CoordinatePoint& p) { layout(p); });
}

void ConvertRawToCustom(Text input, const CommandParams& params, LineSink& out, CommandReport&) {
  const Text records = CutRecords(JoinFrames(std::move(input)));
  Text record;
  WalkRawObservations(records, [&](const StationState& station, const RawObservation& point) {
    const TemplateElement elements[] = {
        {u"Text", point.name},
        {u"Code", point.code},
        {u"Ha", point.horizontalAngle},
        {u"V", point.verticalAngle},
        {u"SD", point.slopeDistance},
        {u"HD", point.horizontalDistance},
        {u"Hi", station.instrumentHeight},
        {u"Ri", point.targetHeight},
        {u"Setp", station.station},
        {u"Dirp", station.orientation},
    };
    record.clear();
    ExpandTemplate(params.formatTemplate, elements, record);
    out.Append(record);
  });
}

}  // namespace qlx
