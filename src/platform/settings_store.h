#pragma once

#include "worktext/text_utils.h"

namespace qlx {

// The per-user settings store, under the company key "QLXW" and the application "QLX".
Text ReadStoredTemplate();
void WriteStoredTemplate(TextView format);

}  // namespace qlx
