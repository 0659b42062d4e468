#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "comm/line_settings.h"
#include "worktext/work_text_host.h"

namespace qlx {

class SerialPort;

// The serial port through which the system talks to an instrument. Failures are handed to the
// reporter as the message boxes of the window show them; the front end decides where they go.
class CUserComm : public QObject {
  Q_OBJECT

 public:
  using Reporter = std::function<void(const Message&)>;

  explicit CUserComm(Reporter report, QObject* parent = nullptr);
  ~CUserComm() override;

  // Opens the device for this process alone and configures it; 1 when it is ready, 0 after a
  // reported failure, with nothing left open. A port that was open is closed first.
  int Open(const QString& device, const LineSettings& settings);
  // Ends any reading without an end notification and closes the port; returns 1.
  int Close();
  bool IsOpen() const;
  QString Device() const;

  // Writes the whole text in the system's 8-bit code page: the number of bytes taken, 0 after a
  // reported failure.
  qint64 WriteString(TextView text);
  // Calls `sent` once every byte written has left the port, or once the write time-out (1000 ms
  // and 10 ms a byte) has passed; the bytes still waiting are then dropped and reported.
  void WhenSent(std::function<void()> sent);

  // Hands what arrives to chunkReceived, one chunk at a time and in order.
  void StartReading();
  // The reading stops after the chunk being handed over; readingEnded follows that chunk.
  void StopReading();
  bool IsReading() const { return reading_; }
  // Hands over what has arrived but not been handed over yet, before a reading is given up.
  void TakeArrived();

 signals:
  void chunkReceived(const QByteArray& bytes);
  // The end of the current reading; a reading that Close or a new Open ended sends none.
  void readingEnded();
  // The device went away or could not be read: the port is closed, `reason` says why.
  void portLost(const qlx::Message& reason);

 private:
  void DeliverAvailable();
  void PostEnd();
  void CheckSent();
  void OnPortFailed(bool gone);

  Reporter report_;
  std::unique_ptr<SerialPort> port_;
  LineSettings settings_;
  quint64 generation_ = 0;
  bool reading_ = false;
  bool stopRequested_ = false;
  bool delivering_ = false;
  std::function<void()> sent_;
  qint64 unsentBytes_ = 0;
  qint64 writeTimeoutMs_ = 0;
  QElapsedTimer sentClock_;
  QTimer sentTimer_;
};

}  // namespace qlx
