#pragma once

#include "worktext/command_table.h"

namespace qlx {

// Each point or observation becomes one record laid out by params.formatTemplate.
void ConvertCoordToCustom(Text input, const CommandParams& params, LineSink& out, CommandReport&);
void ConvertMeasuredToCustom(Text input, const CommandParams& params, LineSink& out,
                             CommandReport&);
void ConvertRawToCustom(Text input, const CommandParams& params, LineSink& out, CommandReport&);

}  // namespace qlx
