#include "platform/interrupt_watch.h"

#include <windows.h>

#include <QMetaObject>
#include <QObject>
#include <mutex>

namespace qlx {

namespace {

// The console calls its handlers on a thread of their own: the call is handed to the event loop.
std::mutex watchGuard;
QObject* watchReceiver = nullptr;
std::function<void()>* watchCall = nullptr;

BOOL WINAPI OnConsoleEvent(DWORD event) {
  {
    const std::lock_guard lock(watchGuard);
    if (watchReceiver == nullptr) return FALSE;
    QMetaObject::invokeMethod(watchReceiver, *watchCall, Qt::QueuedConnection);
  }
  // Windows ends the program as soon as this returns from a closed window, a logoff or a
  // shutdown: it waits here while the event loop writes what came and the program ends.
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
    Sleep(INFINITE);
  return TRUE;
}

}  // namespace

struct InterruptWatch::Hook {
  QObject receiver;
  std::function<void()> interrupted;
};

InterruptWatch::InterruptWatch(std::function<void()> interrupted)
    : hook_(std::make_unique<Hook>()) {
  hook_->interrupted = std::move(interrupted);
  const std::lock_guard lock(watchGuard);
  watchReceiver = &hook_->receiver;
  watchCall = &hook_->interrupted;
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

InterruptWatch::~InterruptWatch() {
  SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
  const std::lock_guard lock(watchGuard);
  watchReceiver = nullptr;
  watchCall = nullptr;
}

}  // namespace qlx
