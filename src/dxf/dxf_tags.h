#pragma once

#include <string>
#include <string_view>

#include "dxf/byte_sink.h"

namespace qlx {

// A DXF object's handle, written in hexadecimal; 0 is no object.
using DxfHandle = unsigned long;

// The group code and value lines of an ASCII DXF file, with CR LF line ends, handed to the sink
// in large blocks.
class DxfTags {
 public:
  explicit DxfTags(ByteSink& out) : out_(out) {}

  void String(int code, std::string_view value);
  void Int(int code, long long value);
  // The shortest form that reads back as the same number.
  void Real(int code, double value);
  void Handle(int code, DxfHandle value);
  // x, y and z under the codes code, code + 10 and code + 20.
  void Point(int code, double x, double y, double z);

  // Hands on what is still gathered.
  void Flush();

 private:
  ByteSink& out_;
  std::string buffer_;
};

}  // namespace qlx
