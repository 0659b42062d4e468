#pragma once

#include <string_view>

namespace qlx {

// Receives bytes as they are produced.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
};

}  // namespace qlx
