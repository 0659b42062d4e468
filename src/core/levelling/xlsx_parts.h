#pragma once

#include <string>

#include "levelling/workbook.h"

namespace qlx::xlsx {

// The XML of the parts of an .xlsx file, from the model. Sheets are numbered from 1 in the order
// of the workbook.

std::string ContentTypes(int sheets);
std::string PackageRelationships();
std::string WorkbookRelationships(int sheets);
std::string WorkbookXml(const Workbook& book);
// Every format of the table, as the cell formats of the same ids.
std::string StylesXml(const FormatTable& formats);

// A worksheet up to its first row.
std::string SheetStart(const Sheet& sheet, bool active);
// Rows first to last of the sheet's cells.
void AppendRows(std::string& out, const Sheet& sheet, int first, int last);
std::string SheetDataEnd();
// Merged areas, each "<mergeCell .../>"; the list opens with MergesStart and ends with MergesEnd.
void AppendMerges(std::string& out, const Sheet& sheet, int first, int last);
std::string MergesStart();
std::string MergesEnd();
// The links, the page setup and the end of the worksheet.
std::string SheetEnd(const Sheet& sheet);

}  // namespace qlx::xlsx
