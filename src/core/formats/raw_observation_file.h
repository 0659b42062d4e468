#pragma once

#include "worktext/command_table.h"

namespace qlx {

// Raw observations to YS lines: point, code, HA, V, SD, then the station's KI, the point's RI,
// the station and its orientation point, ended by CR.
void ConvertRawToYs(Text input, const CommandParams&, LineSink& out, CommandReport&);

}  // namespace qlx
