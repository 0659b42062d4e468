#pragma once

#include <cstdio>
#include <string>

namespace qlx {

// Takes what is written to standard error while it lives, so that a library's own diagnostics
// ("[ERROR][packager.c:...]") do not reach the user, who is told in the program's words instead.
// Where no file for them can be made, they pass through as before.
class StandardErrorCapture {
 public:
  StandardErrorCapture();
  ~StandardErrorCapture();
  StandardErrorCapture(const StandardErrorCapture&) = delete;
  StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

  // Standard error as it was; what was taken.
  std::string Release();

 private:
  std::FILE* file_ = nullptr;
  int saved_ = -1;
};

}  // namespace qlx
