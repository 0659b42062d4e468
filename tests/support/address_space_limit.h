#pragma once

// Linux only: limits the test process's address space to what it uses now and `more` bytes, for
// as long as this lives, so that a test can run out of memory for real.

#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace qlx {

class AddressSpaceLimit {
 public:
  explicit AddressSpaceLimit(std::size_t more) {
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    getrlimit(RLIMIT_AS, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + more;
    set_ = pages > 0 && setrlimit(RLIMIT_AS, &limit) == 0;
  }
  ~AddressSpaceLimit() {
    if (set_) setrlimit(RLIMIT_AS, &previous_);
  }
  AddressSpaceLimit(const AddressSpaceLimit&) = delete;
  AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

  bool set() const { return set_; }

 private:
  rlimit previous_{};
  bool set_ = false;
};

}  // namespace qlx
