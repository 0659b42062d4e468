#pragma once

// Runs a reader of tests/support with the system's python3 on a file a test wrote: an independent
// program's view of our output. A Windows test program runs under wine, which cannot start a Linux
// program; there reader_bridge.py, which runs the test program, runs the reader on the Linux side
// and hands back what it printed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#if defined(_WIN32)
#include <chrono>
#include <thread>
#endif

namespace qlx {

struct ReaderOutput {
  std::string out;
  std::string err;
  int status = -1;  // 0 when the reader succeeded
};

namespace reader_detail {

inline std::string Take(const std::filesystem::path& path) {
  std::string bytes;
  {
    std::ifstream file(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return bytes;
}

}  // namespace reader_detail

#if defined(_WIN32)

// The request is N.request, holding the reader's name and the name of a copy of the file, both in
// the folder the bridge names; the answer is N.out and N.err, then N.status.
inline ReaderOutput RunPythonReader(const std::string& script, const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  const char* bridge = std::getenv("QLX_READER_BRIDGE");
  if (bridge == nullptr) {
    return {"", "no Linux side to run " + script + ": run the tests through reader_bridge.py", -1};
  }
  static int requests = 0;
  const std::string number = std::to_string(++requests);
  const fs::path folder(bridge);
  const std::string copy = number + "-" + file.filename().string();
  fs::copy_file(file, folder / copy, fs::copy_options::overwrite_existing);
  std::ofstream(folder / (number + ".tmp"), std::ios::binary) << script << "\n" << copy << "\n";
  fs::rename(folder / (number + ".tmp"), folder / (number + ".request"));
  const fs::path status = folder / (number + ".status");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!fs::exists(status)) {
    if (std::chrono::steady_clock::now() > deadline) {
      return {"", "the Linux side did not answer for " + script, -1};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ReaderOutput output;
  output.out = reader_detail::Take(folder / (number + ".out"));
  output.err = reader_detail::Take(folder / (number + ".err"));
  output.status = std::stoi(reader_detail::Take(status));
  return output;
}

#else

inline ReaderOutput RunPythonReader(const std::string& script, const std::filesystem::path& file) {
  const std::string out = file.string() + ".out";
  const std::string err = file.string() + ".err";
  const std::string command = "/usr/bin/python3 '" QLX_SUPPORT "/" + script + "' '" +
                              file.string() + "' >'" + out + "' 2>'" + err + "'";
  ReaderOutput output;
  output.status = std::system(command.c_str());
  output.out = reader_detail::Take(out);
  output.err = reader_detail::Take(err);
  return output;
}

#endif

}  // namespace qlx
