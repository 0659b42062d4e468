#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "levelling/workbook.h"

namespace qlx {

// Takes the next piece of the file; false when it could not, which stops the export (the taker
// knows why).
using XlsxPieceTaker = std::function<bool(std::string_view piece)>;

// Makes the workbook's .xlsx file in a temporary file and hands its bytes to `take` in pieces, so
// that a large book is never held whole. Returns why no file could be made; empty when it was
// made, whether or not `take` took it all.
std::string ExportXlsx(const Workbook& book, const XlsxPieceTaker& take);

}  // namespace qlx
