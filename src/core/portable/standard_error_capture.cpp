#include "portable/standard_error_capture.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace qlx {

namespace {

constexpr int kStandardError = 2;

}  // namespace

StandardErrorCapture::StandardErrorCapture() {
  std::fflush(stderr);
  file_ = std::tmpfile();
  if (file_ == nullptr) return;
  saved_ = dup(kStandardError);
  if (saved_ < 0 || dup2(fileno(file_), kStandardError) < 0) {
    if (saved_ >= 0) close(saved_);
    saved_ = -1;
    std::fclose(file_);
    file_ = nullptr;
  }
}

StandardErrorCapture::~StandardErrorCapture() { Release(); }

std::string StandardErrorCapture::Release() {
  std::string taken;
  if (file_ == nullptr) return taken;
  std::fflush(stderr);
  dup2(saved_, kStandardError);
  close(saved_);
  std::rewind(file_);
  char piece[512];
  for (std::size_t n; (n = std::fread(piece, 1, sizeof piece, file_)) > 0;) taken.append(piece, n);
  std::fclose(file_);
  file_ = nullptr;
  return taken;
}

}  // namespace qlx
