#pragma once

#include <functional>
#include <memory>

namespace qlx {

// Calls `interrupted` from the event loop when the user presses Ctrl-C (or the program is ended,
// its terminal hangs up, or its console window is closed), for as long as it lives.
class InterruptWatch {
 public:
  explicit InterruptWatch(std::function<void()> interrupted);
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

 private:
  struct Hook;
  std::unique_ptr<Hook> hook_;
};

}  // namespace qlx
