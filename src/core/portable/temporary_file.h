#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qlx {

// A file of our own in the temporary folder, in a folder of its own that only this user may
// enter; both are removed when done. Made with the standard library alone, so it is the same on
// every platform.
class TemporaryFile {
 public:
  // name: the file's name inside its folder, for a library that judges a file by its extension.
  explicit TemporaryFile(std::string_view name);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // The file is not made: only its folder, so the name is ours to create.
  const std::filesystem::path& path() const { return path_; }
  // Why no folder could be made; empty on success.
  const std::string& error() const { return error_; }

 private:
  std::filesystem::path folder_;
  std::filesystem::path path_;
  std::string error_;
};

}  // namespace qlx
