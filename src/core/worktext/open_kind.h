#pragma once

namespace qlx {

// Which kind of file a command asked for; the open dialog starts on its filter.
enum class OpenKind : int {
  None = 0,
  StationData = 1,
  LevelData = 2,
  Cass = 3,
  Text = 4,
  RawObservations = 5,
  ControlPoints = 6,
};

}  // namespace qlx
