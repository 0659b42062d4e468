#pragma once

#include <QElapsedTimer>
#include <QStringList>

#include "cli/arguments.h"
#include "comm/line_settings.h"

namespace qlx {

struct SerialOptions {
  QString device;
  LineSettings line;
};

// The options naming the device and its line settings, for ScanArguments.
QStringList LineOptionNames();
// Reads those options from the scanned arguments; says what is wrong with them, or nothing.
QString ReadLineOptions(const Arguments& scanned, SerialOptions& options);
// "--device PATH" and the line options, for the usage texts.
QString LineOptionsSynopsis();
QString LineOptionsHelp();

// A line of progress on standard error: rewritten in place on a terminal (at most ten times a
// second), elsewhere written once when the transfer ends.
class ProgressLine {
 public:
  ProgressLine();
  void Show(const QString& text);
  void Finish();

 private:
  void Write(const QString& text, bool last);

  bool terminal_;
  QString text_;
  QElapsedTimer shown_;
};

}  // namespace qlx
