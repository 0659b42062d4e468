#pragma once

#include "levelling/workbook.h"

namespace qlx {

// The standard levelling field book of a digital level's records: the sheets "控制点" (the station
// blocks), "中间点" (the intermediate sights) and "汇总" (every block in the order of the records),
// in this order, with "控制点" active.
Workbook FillFieldBook(TextView text);

}  // namespace qlx
