#pragma once

namespace qlx {

// kLimitExceeded: the field book is written and holds a value beyond its limit.
enum ExitStatus : int { kSuccess = 0, kDataError = 1, kUsageError = 2, kLimitExceeded = 3 };

}  // namespace qlx
