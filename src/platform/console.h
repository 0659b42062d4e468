#pragma once

namespace qlx {

// Makes the standard streams carry bytes as they are. Windows would otherwise turn "\n" into
// "\r\n" on output, end input at a Ctrl-Z byte, and show UTF-8 messages garbled in its console.
void PrepareStandardStreams();

// Whether standard error is a terminal that a progress line can rewrite in place.
bool StandardErrorIsTerminal();

}  // namespace qlx
