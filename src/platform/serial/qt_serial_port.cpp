// The serial port on POSIX systems, through QSerialPort.
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <QSerialPort>
#include <QSerialPortInfo>
#include <cerrno>

#include "platform/serial_port.h"

namespace qlx {

namespace {

// A device held by another program fails on its lock file, which Qt reports as a permission
// error while errno holds whatever the lock's checks left there.
int OpenErrorNumber(QSerialPort::SerialPortError error, int systemError) {
  if (error == QSerialPort::PermissionError && systemError != EACCES && systemError != EPERM) {
    return EBUSY;
  }
  return systemError != 0 ? systemError : static_cast<int>(error);
}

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

class QtSerialPort final : public SerialPort {
 public:
  QtSerialPort() {
    // Bytes handed to the driver may already be on the line.
    connect(&port_, &QSerialPort::bytesWritten, this, &SerialPort::bytesWritten);
    connect(&port_, &QSerialPort::readyRead, this, &SerialPort::readyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &QtSerialPort::OnError);
  }

  OpenResult Open(const QString& device, const LineSettings& settings) override {
    port_.setPortName(device);
    // open() applies the line parameters and fails when the device refuses them. A
    // pseudo-terminal takes them and keeps 8 data bits without parity all the same.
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
      // The device opened but refused its line parameters; open() has closed it again. Every
      // other error comes from opening: a device that is missing, held, a folder ...
      if (error == QSerialPort::UnsupportedOperationError) return {OpenStep::Configuring, 0};
      return {OpenStep::Opening, OpenErrorNumber(error, systemError)};
    }
    port_.clear(QSerialPort::AllDirections);
    if (!SetTimeouts()) {
      port_.close();
      return {OpenStep::SettingTimeouts, 0};
    }
    RaiseModemLines(true);
    return {};
  }

  void Close() override {
    if (!port_.isOpen() || closing_) return;
    // A device that is gone fails each step again; those failures are not news.
    closing_ = true;
    RaiseModemLines(false);
    // Bytes still waiting to be sent are dropped, or closing would wait for them. Sent bytes that
    // the far end of a pseudo-terminal has not read yet are not waiting, and stay.
    port_.clear(Waiting() > 0 ? QSerialPort::AllDirections : QSerialPort::Input);
    port_.close();
    closing_ = false;
  }

  bool IsOpen() const override { return port_.isOpen(); }
  QString Device() const override { return port_.portName(); }

  bool Write(std::string_view bytes) override {
    const auto size = static_cast<qint64>(bytes.size());
    return port_.isOpen() && port_.write(bytes.data(), size) == size;
  }
  Unsent TakeUnsent() override { return {Waiting(), false}; }
  void DropUnsent() override { port_.clear(QSerialPort::Output); }

  bool HasArrived() const override { return port_.bytesAvailable() > 0; }
  QByteArray ReadAll() override { return port_.readAll(); }
  void TakeArrived() override { port_.waitForReadyRead(0); }

 private:
  // Reads return at once with the bytes already received.
  bool SetTimeouts() {
    termios line{};
    if (::tcgetattr(port_.handle(), &line) != 0) return false;
    line.c_cc[VMIN] = 0;
    line.c_cc[VTIME] = 0;
    return ::tcsetattr(port_.handle(), TCSANOW, &line) == 0;
  }

  // A pseudo-terminal has no modem lines, and under hardware flow control the driver itself
  // drives RTS: both refuse with UnsupportedOperationError (also sent through errorOccurred),
  // which leaves the port as usable as before, so the refusal is not a failure.
  void RaiseModemLines(bool raise) {
    port_.setDataTerminalReady(raise);
    port_.setRequestToSend(raise);
    port_.clearError();
  }

  // Bytes not yet handed to the driver and bytes the driver still holds for sending.
  qint64 Waiting() {
    if (!port_.isOpen()) return 0;
    int queued = 0;
    if (::ioctl(port_.handle(), TIOCOUTQ, &queued) != 0) queued = 0;
    return port_.bytesToWrite() + queued;
  }

  bool HungUp() {
    pollfd watch{port_.handle(), POLLIN, 0};
    return ::poll(&watch, 1, 0) == 1 && (watch.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  }

  void OnError(QSerialPort::SerialPortError error) {
    // Refused modem lines are harmless (see RaiseModemLines); write failures are reported by the
    // write that met them.
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError) return;
    if (!port_.isOpen() || closing_) return;
    emit failed(error == QSerialPort::ResourceError || HungUp());
  }

  QSerialPort port_;
  bool closing_ = false;
};

}  // namespace

std::unique_ptr<SerialPort> MakeSerialPort() { return std::make_unique<QtSerialPort>(); }

QStringList AvailableSerialPorts() {
  QStringList devices;
  for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
    devices << port.systemLocation();
  }
  return devices;
}

}  // namespace qlx
