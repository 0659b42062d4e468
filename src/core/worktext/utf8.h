#pragma once

#include <string>

#include "worktext/text_utils.h"

namespace qlx {

// UTF-8 of a 16-bit text; a surrogate without its partner becomes U+FFFD.
std::string EncodeUtf8(TextView text);

}  // namespace qlx
