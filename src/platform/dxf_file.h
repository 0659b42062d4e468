#pragma once

#include <QString>
#include <span>

#include "records/point_reader.h"

namespace qlx {

struct DxfFileResult {
  bool ok = false;
  QString error;
  std::size_t unmappable = 0;  // characters GBK cannot hold, written as '?'
};

// The points' DXF drawing, written to the file whole or not at all ("-" is standard output).
DxfFileResult WriteDxfFile(const QString& path, std::span<const SurveyPoint> points);

}  // namespace qlx
