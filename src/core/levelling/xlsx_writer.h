#pragma once

#include <string>

#include "levelling/workbook.h"

namespace qlx {

struct XlsxFile {
  std::string bytes;
  std::string error;  // why no file could be made; empty on success
};

// The workbook as the bytes of an .xlsx file, made in a temporary file that is removed again.
XlsxFile ExportXlsx(const Workbook& book);

}  // namespace qlx
