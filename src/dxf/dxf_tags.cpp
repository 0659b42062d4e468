#include "dxf/dxf_tags.h"

#include <charconv>

namespace qlx {

namespace {

constexpr std::size_t kBlock = 1 << 16;

}  // namespace

void DxfTags::String(int code, std::string_view value) {
  // Codes stand right-aligned in three places, as CAD programs write them.
  if (code < 10) {
    buffer_ += "  ";
  } else if (code < 100) {
    buffer_ += ' ';
  }
  char digits[16];
  buffer_.append(digits, std::to_chars(digits, digits + sizeof digits, code).ptr);
  buffer_ += "\r\n";
  buffer_ += value;
  buffer_ += "\r\n";
  if (buffer_.size() >= kBlock) Flush();
}

void DxfTags::Int(int code, long long value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  String(code, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void DxfTags::Real(int code, double value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  String(code, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void DxfTags::Handle(int code, DxfHandle value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
  for (char* d = digits; d < end; ++d) {
    if (*d >= 'a') *d = static_cast<char>(*d - 'a' + 'A');
  }
  String(code, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void DxfTags::Point(int code, double x, double y, double z) {
  Real(code, x);
  Real(code + 10, y);
  Real(code + 20, z);
}

void DxfTags::Flush() {
  out_.Write(buffer_);
  buffer_.clear();
}

}  // namespace qlx
