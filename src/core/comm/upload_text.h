#pragma once

#include "worktext/text_utils.h"
#include "worktext/work_text_host.h"

namespace qlx {

// A text the upload may send to a total station: at least one non-blank line, and every one of
// them, trimmed, a block line of the upload coordinate format (STX, 128 characters, the block
// digit, three checksum digits, ETX). The checksum itself is the instrument's to judge, so that a
// block edited by hand is still sent.
bool IsUploadCoordinateText(TextView text);

// Why any other text is not sent.
Message NotUploadDataMessage();

}  // namespace qlx
