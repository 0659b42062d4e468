#pragma once

namespace qlx {

enum ExitStatus : int { kSuccess = 0, kDataError = 1, kUsageError = 2 };

}  // namespace qlx
