#pragma once

#include <optional>
#include <vector>

#include "levelling/book_check.h"

namespace qlx {

// What the sheet "检查" reports.
struct BookCheck {
  std::optional<ClassLimits> limits;  // none: no limit was tested
  std::vector<PageSums> pages;
  std::vector<Section> sections;
  std::vector<Exceedance> exceeded;  // those of the blocks, from CheckLimits
};

// Lays out "检查" with the page table, the section table and the list of every limit exceeded,
// each entry a link to its cell. A section with an odd number of stations, where the class wants
// an even one, is marked red in the section table. Returns the whole list as written.
std::vector<Exceedance> WriteCheckSheet(Sheet& sheet, const BookCheck& check);

}  // namespace qlx
