#include "platform/user_comm.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/work_text_io.h"
#include "worktext/gbk_codec.h"

#ifdef Q_OS_UNIX
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#endif

namespace qlx {

namespace {

Message ErrorBox(const QString& text) { return {ToText(text), u"Error"}; }

// A device held by another program fails on its lock file, which Qt reports as a permission
// error while errno holds whatever the lock's checks left there.
int OpenErrorNumber(QSerialPort::SerialPortError error, int systemError) {
  if (error == QSerialPort::PermissionError && systemError != EACCES && systemError != EPERM) {
    return EBUSY;
  }
  return systemError != 0 ? systemError : static_cast<int>(error);
}

Message WriteFailed() { return {u"Can′t Write String to Comm", u"Error"}; }

QSerialPort::Parity ToQt(Parity parity) {
  switch (parity) {
    case Parity::Odd:
      return QSerialPort::OddParity;
    case Parity::Even:
      return QSerialPort::EvenParity;
    case Parity::None:
      break;
  }
  return QSerialPort::NoParity;
}

// Bytes the driver still holds for sending.
qint64 DriverOutputQueue([[maybe_unused]] QSerialPort& port) {
#ifdef Q_OS_UNIX
  int queued = 0;
  if (::ioctl(port.handle(), TIOCOUTQ, &queued) == 0) return queued;
#endif
  return 0;
}

bool HungUp([[maybe_unused]] QSerialPort& port) {
#ifdef Q_OS_UNIX
  pollfd watch{port.handle(), POLLIN, 0};
  return ::poll(&watch, 1, 0) == 1 && (watch.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
#else
  return false;
#endif
}

}  // namespace

CUserComm::CUserComm(Reporter report, QObject* parent)
    : QObject(parent), report_(std::move(report)) {
  sentTimer_.setSingleShot(true);
  sentTimer_.setTimerType(Qt::PreciseTimer);
  connect(&sentTimer_, &QTimer::timeout, this, &CUserComm::CheckSent);
  // Bytes handed to the driver may already be on the line: look at once.
  connect(&port_, &QSerialPort::bytesWritten, this, &CUserComm::CheckSent);
  connect(&port_, &QSerialPort::readyRead, this, &CUserComm::DeliverAvailable);
  connect(&port_, &QSerialPort::errorOccurred, this, &CUserComm::OnError);
}

CUserComm::~CUserComm() { Close(); }

int CUserComm::Open(const QString& device, const LineSettings& settings) {
  if (port_.isOpen()) Close();
  settings_ = settings;
  port_.setPortName(device);
  // open() applies the line parameters and fails when the device refuses them. A pseudo-terminal
  // takes them and keeps 8 data bits without parity all the same.
  port_.setBaudRate(static_cast<qint32>(settings.baud));
  port_.setDataBits(settings.dataBits == 7 ? QSerialPort::Data7 : QSerialPort::Data8);
  port_.setParity(ToQt(settings.parity));
  port_.setStopBits(settings.stopBits == StopBits::Two ? QSerialPort::TwoStop
                                                       : QSerialPort::OneStop);
  port_.setFlowControl(QSerialPort::HardwareControl);
  errno = 0;
  if (!port_.open(QIODevice::ReadWrite)) {
    const int systemError = errno;
    const auto error = port_.error();
    port_.clearError();
    if (error == QSerialPort::UnsupportedOperationError) {
      // The device opened but refused its line parameters; open() has closed it again.
      report_(ErrorBox(QStringLiteral("不能配置串行端口")));
    } else {
      // Every other error comes from opening: a device that is missing, held, a folder ...
      report_(ErrorBox(QStringLiteral("Unable to open %1, Error No.=%2")
                           .arg(device)
                           .arg(OpenErrorNumber(error, systemError))));
    }
    return 0;
  }
  port_.clear(QSerialPort::AllDirections);
  if (!SetTimeouts()) {
    port_.close();
    report_(ErrorBox(QStringLiteral("Unable to set the time-out parameters")));
    return 0;
  }
  RaiseModemLines(true);
  return 1;
}

// Reads return at once with the bytes already received.
bool CUserComm::SetTimeouts() {
#ifdef Q_OS_UNIX
  termios line{};
  if (::tcgetattr(port_.handle(), &line) != 0) return false;
  line.c_cc[VMIN] = 0;
  line.c_cc[VTIME] = 0;
  return ::tcsetattr(port_.handle(), TCSANOW, &line) == 0;
#else
  return true;
#endif
}

// A pseudo-terminal has no modem lines, and under hardware flow control the driver itself drives
// RTS: both refuse with UnsupportedOperationError (also sent through errorOccurred), which leaves
// the port as usable as before, so the refusal is not a failure.
void CUserComm::RaiseModemLines(bool raise) {
  port_.setDataTerminalReady(raise);
  port_.setRequestToSend(raise);
  port_.clearError();
}

int CUserComm::Close() {
  ++generation_;
  reading_ = false;
  stopRequested_ = false;
  sent_ = nullptr;
  sentTimer_.stop();
  unsentBytes_ = 0;
  if (port_.isOpen() && !closing_) {
    // A device that is gone fails each step again; those failures are not news.
    closing_ = true;
    RaiseModemLines(false);
    // Bytes still waiting to be sent are dropped, or closing would wait for them. Sent bytes that
    // the far end of a pseudo-terminal has not read yet are not waiting, and stay.
    const bool unsent = port_.bytesToWrite() + DriverOutputQueue(port_) > 0;
    port_.clear(unsent ? QSerialPort::AllDirections : QSerialPort::Input);
    port_.close();
    closing_ = false;
  }
  return 1;
}

qint64 CUserComm::WriteString(TextView text) {
  const std::string bytes = EncodeGbk(text).bytes;
  const auto size = static_cast<qint64>(bytes.size());
  if (!port_.isOpen() || port_.write(bytes.data(), size) != size) {
    report_(WriteFailed());
    return 0;
  }
  unsentBytes_ += size;
  return size;
}

void CUserComm::WhenSent(std::function<void()> sent) {
  sent_ = std::move(sent);
  writeTimeoutMs_ = 1000 + 10 * unsentBytes_;
  unsentBytes_ = 0;
  sentClock_.start();
  CheckSent();
}

void CUserComm::CheckSent() {
  if (!sent_) return;
  const qint64 waiting = port_.isOpen() ? port_.bytesToWrite() + DriverOutputQueue(port_) : 0;
  if (waiting > 0 && sentClock_.elapsed() < writeTimeoutMs_) {
    // Look again when the waiting bytes should be out, but at least every 50 ms.
    const qint64 lineMs =
        waiting * BitsPerCharacter(settings_) * 1000 / std::max<qint64>(settings_.baud, 1);
    sentTimer_.start(static_cast<int>(std::clamp<qint64>(lineMs, 1, 50)));
    return;
  }
  sentTimer_.stop();
  if (waiting > 0) {
    port_.clear(QSerialPort::Output);
    report_(WriteFailed());
  }
  std::exchange(sent_, nullptr)();
}

void CUserComm::StartReading() {
  ++generation_;
  reading_ = true;
  stopRequested_ = false;
  DeliverAvailable();
}

void CUserComm::StopReading() {
  if (!reading_ || stopRequested_) return;
  stopRequested_ = true;
  if (!delivering_) PostEnd();
}

void CUserComm::TakeArrived() {
  if (reading_ && !delivering_) port_.waitForReadyRead(0);
}

// One chunk is handed over at a time: the handler may open a message box, whose event loop must
// not hand over the next chunk before this one is handled.
void CUserComm::DeliverAvailable() {
  if (!reading_ || delivering_) return;
  const quint64 generation = generation_;
  delivering_ = true;
  while (generation == generation_ && reading_ && !stopRequested_ && port_.bytesAvailable() > 0) {
    emit chunkReceived(port_.readAll());
  }
  delivering_ = false;
  if (generation != generation_) {
    // A new reading began inside the handler; its bytes may already wait.
    if (reading_) QTimer::singleShot(0, this, &CUserComm::DeliverAvailable);
  } else if (reading_ && stopRequested_) {
    PostEnd();
  }
}

void CUserComm::PostEnd() {
  QMetaObject::invokeMethod(
      this,
      [this, generation = generation_] {
        if (generation != generation_ || !reading_) return;
        reading_ = false;
        emit readingEnded();
      },
      Qt::QueuedConnection);
}

void CUserComm::OnError(QSerialPort::SerialPortError error) {
  // Refused modem lines are harmless (see RaiseModemLines); write failures are reported by the
  // write that met them.
  if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError) return;
  if (!port_.isOpen() || closing_) return;
  const QString device = port_.portName();
  const bool gone = error == QSerialPort::ResourceError || HungUp(port_);
  // A port that cannot be read keeps signalling readiness: it is closed at once.
  Close();
  emit portLost(
      gone ? ErrorBox(QStringLiteral("串口 %1 已断开（设备被拔出或对端已关闭），传输已停止。")
                          .arg(device))
           : Message{u"不能从串口读取数据!", u"Read Error"});
}

}  // namespace qlx
