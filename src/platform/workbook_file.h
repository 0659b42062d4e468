#pragma once

#include <QString>

#include "levelling/workbook.h"

namespace qlx {

// Writes a workbook as an .xlsx file, whole or not at all. Returns why it could not be written,
// or an empty text.
QString WriteWorkbookFile(const Workbook& book, const QString& path);

}  // namespace qlx
