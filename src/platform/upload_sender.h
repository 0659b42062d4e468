#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "comm/upload_transmission.h"

namespace qlx {

class CUserComm;

// Writes the frames of one upload, each after the one before has left the port and its pause
// has passed. Timers pace it, so the event loop runs on while it sends.
class UploadSender : public QObject {
  Q_OBJECT

 public:
  UploadSender(CUserComm& comm, Text workText, QObject* parent = nullptr);

  void Start();
  // Sends no frame after the one on its way: `stopped` follows once that one has left the port,
  // or `finished` when it was the end frame.
  void Stop();

 signals:
  // A line of the work text was written; its 'x' tags are the points it carried.
  void dataLineSent(int points);
  // The end frame has left the port.
  void finished();
  // Stop ended the upload between two frames.
  void stopped();

 private:
  void SendNext();
  void PauseThenSendNext(int ms);
  void OnPauseTimer();

  CUserComm& comm_;
  UploadFrames frames_;
  int pausePercent_;
  qint64 pauseMs_ = 0;
  QElapsedTimer pauseClock_;
  QTimer pauseTimer_;
  bool stopRequested_ = false;
};

}  // namespace qlx
