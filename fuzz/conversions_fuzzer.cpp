#include <cstdio>
#include <cstdlib>

#include "conversion_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto problems =
      qlx::fuzz::CheckConversions(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const auto& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
  if (!problems.empty()) std::abort();
  return 0;
}
