#include "platform/interrupt_watch.h"

#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace qlx {

namespace {

int interruptPipe[2] = {-1, -1};

extern "C" void OnInterrupt(int) {
  const char byte = 1;
  [[maybe_unused]] const auto ignored = ::write(interruptPipe[1], &byte, 1);
}

}  // namespace

struct InterruptWatch::Hook {
  std::unique_ptr<QSocketNotifier> notifier;
};

InterruptWatch::InterruptWatch(std::function<void()> interrupted)
    : hook_(std::make_unique<Hook>()) {
  if (interruptPipe[0] < 0 && ::pipe(interruptPipe) != 0) return;
  hook_->notifier = std::make_unique<QSocketNotifier>(interruptPipe[0], QSocketNotifier::Read);
  QObject::connect(hook_->notifier.get(), &QSocketNotifier::activated, [interrupted] {
    char byte;
    [[maybe_unused]] const auto ignored = ::read(interruptPipe[0], &byte, 1);
    interrupted();
  });
  // A closed terminal or a dropped remote session hangs up: what came is written as on Ctrl-C.
  // A reader of standard error that went away (a "| tee" ended by the same Ctrl-C) makes a
  // message fail, not the program end before it has written what came.
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  std::signal(SIGHUP, OnInterrupt);
  std::signal(SIGPIPE, SIG_IGN);
}

InterruptWatch::~InterruptWatch() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) std::signal(signal, SIG_DFL);
}

}  // namespace qlx
