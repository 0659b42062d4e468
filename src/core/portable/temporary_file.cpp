#include "portable/temporary_file.h"

#include <cstdint>
#include <random>

#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace qlx {

namespace fs = std::filesystem;

TemporaryFile::TemporaryFile(std::string_view name) {
  std::error_code failed;
  const fs::path base = fs::temp_directory_path(failed);
  if (failed) {
    error_ = failed.message();
    return;
  }
  base_ = base;
#if defined(O_TMPFILE)
  // Not every file system makes unnamed files; those that do not get a named one.
  unnamed_ = ::open(base.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (unnamed_ >= 0) {
    path_ = "/proc/self/fd/" + std::to_string(unnamed_);
    if (fs::exists(path_, failed)) return;
    ::close(unnamed_);
    unnamed_ = -1;
  }
#endif
  std::random_device seed;
  std::mt19937_64 random(static_cast<std::uint64_t>(seed()) << 32 | seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path folder = base / ("qlx-" + std::to_string(random()));
    // Making a folder fails when the name is taken, so one that is made is ours alone. It is closed
    // to others before anything goes in; should something have got in before, another is made.
    if (!fs::create_directory(folder, failed)) {
      if (failed) break;
      continue;
    }
    fs::permissions(folder, fs::perms::owner_all, failed);
    const bool empty = !failed && fs::is_empty(folder, failed);
    if (empty) {
      folder_ = folder;
      path_ = folder / name;
      return;
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    if (failed) break;
  }
  error_ = failed ? failed.message() : "no free name";
}

TemporaryFile::~TemporaryFile() {
#if defined(O_TMPFILE)
  if (unnamed_ >= 0) ::close(unnamed_);
#endif
  std::error_code ignored;
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

}  // namespace qlx
