#include "formats/raw_observation_file.h"

#include "formats/raw_observations.h"

namespace qlx {

void ConvertRawToYs(Text input, const CommandParams&, LineSink& out, CommandReport&) {
  const Text records = CutRecords(JoinFrames(std::move(input)));
  Text line;
  WalkRawObservations(records, [&](const StationState& station, const RawObservation& point) {
    line.clear();
    for (TextView field :
         {point.name, point.code, TextView(point.horizontalAngle), TextView(point.verticalAngle),
          TextView(point.slopeDistance), station.instrumentHeight, point.targetHeight,
          station.station, station.orientation}) {
      line += field;
      line.push_back(u',');
    }
    line.back() = u'\r';
    out.Append(line);
  });
}

}  // namespace qlx
