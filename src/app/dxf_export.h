#pragma once

#include <QString>
#include <optional>

#include "records/point_reader.h"

namespace qlx {

class Document;
class Prompts;

// 文件 › 导出DXF...: the points of the work text, read as `as` (or recognised), to a DXF file
// the user names. A text without points is refused with the reason. Returns where it wrote how
// many points, for the message pane; empty when nothing was written.
QString ExportDxf(TextView workText, std::optional<PointTextKind> as, const Document& document,
                  Prompts& prompts);

}  // namespace qlx
