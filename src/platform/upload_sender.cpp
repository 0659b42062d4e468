#include "platform/upload_sender.h"

#include <QPointer>

#include "platform/user_comm.h"

namespace qlx {

namespace {

// Benchmarks shorten the pauses with QLX_UPLOAD_PAUSE_PERCENT; an instrument needs them whole.
int PausePercent() {
  bool ok = false;
  const int percent = qEnvironmentVariableIntValue("QLX_UPLOAD_PAUSE_PERCENT", &ok);
  return ok && percent >= 0 && percent < 100 ? percent : 100;
}

}  // namespace

UploadSender::UploadSender(CUserComm& comm, Text workText, QObject* parent)
    : QObject(parent), comm_(comm), frames_(std::move(workText)), pausePercent_(PausePercent()) {
  pauseTimer_.setSingleShot(true);
  pauseTimer_.setTimerType(Qt::PreciseTimer);
  connect(&pauseTimer_, &QTimer::timeout, this, &UploadSender::OnPauseTimer);
}

void UploadSender::Start() { SendNext(); }

void UploadSender::Stop() {
  if (stopRequested_) return;
  stopRequested_ = true;
  // In a pause no frame is on its way: the upload ends here, once the caller has returned.
  if (pauseTimer_.isActive()) {
    pauseTimer_.stop();
    QMetaObject::invokeMethod(this, &UploadSender::stopped, Qt::QueuedConnection);
  }
}

void UploadSender::SendNext() {
  const auto frame = frames_.Next();
  if (!frame) return;
  // A failed write has been reported; the upload goes on with the next frame.
  comm_.WriteString(frame->text);
  if (frame->kind == FrameKind::Data) emit dataLineSent(frame->points);
  const bool last = frame->kind == FrameKind::End;
  const int pause = frame->pauseAfterMs;
  comm_.WhenSent([self = QPointer<UploadSender>(this), last, pause] {
    if (!self) return;
    if (last) {
      emit self->finished();
    } else if (self->stopRequested_) {
      emit self->stopped();
    } else {
      self->PauseThenSendNext(pause);
    }
  });
}

void UploadSender::PauseThenSendNext(int ms) {
  pauseMs_ = static_cast<qint64>(ms) * pausePercent_ / 100;
  pauseClock_.start();
  pauseTimer_.start(static_cast<int>(pauseMs_));
}

// A timer may fire a little early; the pause is never shorter than asked.
void UploadSender::OnPauseTimer() {
  const qint64 left = pauseMs_ - pauseClock_.elapsed();
  if (left > 0) {
    pauseTimer_.start(static_cast<int>(left));
    return;
  }
  SendNext();
}

}  // namespace qlx
