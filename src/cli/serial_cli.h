#pragma once

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "comm/line_settings.h"

namespace qlx {

struct SerialOptions {
  QString device;
  LineSettings line;
};

// Takes the line option at args[i] (and its value); false when args[i] is none of them. A bad
// value sets `error`.
bool TakeLineOption(const QStringList& args, qsizetype& i, SerialOptions& options, QString& error);
// "--device PATH" and the options TakeLineOption knows, for the usage texts.
QString LineOptionsSynopsis();
QString LineOptionsHelp();

// The value after an option, or an error when there is none.
bool TakeValue(const QStringList& args, qsizetype& i, QString& value, QString& error);

// Ends a subcommand before its work: --help prints the usage (exit 0), a bad call prints what is
// wrong and the usage (exit 2). Nothing when the call is good.
std::optional<int> EndOnHelpOrError(const QString& command, bool help, const QString& error,
                                    const QString& usage);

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

// Calls `interrupted` from the event loop when the user presses Ctrl-C, for as long as it lives.
class InterruptWatch {
 public:
  explicit InterruptWatch(std::function<void()> interrupted);
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

 private:
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace qlx
