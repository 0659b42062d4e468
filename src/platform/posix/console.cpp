#include "platform/console.h"

#include <unistd.h>

namespace qlx {

void PrepareStandardStreams() {}

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace qlx
