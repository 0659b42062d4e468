#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qlx {

// A file of our own in the temporary folder. On Linux it has no name there at all, so that
// nothing is left behind even when the process is killed, and is reached as /proc/self/fd/N.
// Elsewhere it lies in a folder of its own that only this user may enter, and both are removed
// when done.
class TemporaryFile {
 public:
  // name: the file's name inside its folder, for a library that judges a file by its extension.
  explicit TemporaryFile(std::string_view name);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Where the file is opened; a named one is not made, only its folder, so the name is ours to
  // create.
  const std::filesystem::path& path() const { return path_; }
  // The temporary folder it is in.
  const std::filesystem::path& folder() const { return base_; }
  // Why no folder could be made; empty on success.
  const std::string& error() const { return error_; }

 private:
  std::filesystem::path base_;
  std::filesystem::path folder_;
  int unnamed_ = -1;
  std::filesystem::path path_;
  std::string error_;
};

}  // namespace qlx
