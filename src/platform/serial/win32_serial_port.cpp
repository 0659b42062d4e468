// The serial port on Windows: the Win32 COM port behind Qt's event loop. Chunks that the reader
// thread takes in wait here, on the user-interface thread, until CUserComm reads them.
#include <QCoreApplication>
#include <atomic>
#include <utility>

#include "platform/serial/win32_comm.h"
#include "platform/serial_port.h"

namespace qlx {

namespace {

class Win32SerialPort final : public SerialPort {
 public:
  Win32SerialPort()
      : comm_({[this](std::string chunk) { OnReceived(std::move(chunk)); },
               [this](bool gone) { OnFailed(gone); }}) {}
  // The reader stops before anything it might hand over goes away.
  ~Win32SerialPort() override { comm_.Close(); }

  OpenResult Open(const QString& device, const LineSettings& settings) override {
    Close();
    device_ = device;
    const Win32Comm::OpenResult opened = comm_.Open(device.toStdWString(), settings);
    switch (opened.failedAt) {
      case Win32Comm::Step::Done:
        return {};
      case Win32Comm::Step::Opening:
        return {OpenStep::Opening, static_cast<int>(opened.error)};
      case Win32Comm::Step::Configuring:
        return {OpenStep::Configuring, static_cast<int>(opened.error)};
      case Win32Comm::Step::SettingTimeouts:
        break;
    }
    return {OpenStep::SettingTimeouts, static_cast<int>(opened.error)};
  }

  // Chunks of this opening still on their way to the event loop are dropped with it.
  void Close() override {
    comm_.Close();
    ++generation_;
    arrived_.clear();
  }

  bool IsOpen() const override { return comm_.IsOpen(); }
  QString Device() const override { return device_; }

  bool Write(std::string_view bytes) override { return comm_.Write(bytes); }
  Unsent TakeUnsent() override {
    const Win32Comm::Unsent unsent = comm_.TakeUnsent();
    return {unsent.waiting, unsent.givenUp};
  }
  void DropUnsent() override { comm_.DropUnsent(); }

  bool HasArrived() const override { return !arrived_.isEmpty(); }
  QByteArray ReadAll() override { return std::exchange(arrived_, {}); }
  void TakeArrived() override {
    comm_.TakeArrived();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
  }

 private:
  // On the reader thread.
  void OnReceived(std::string chunk) {
    QMetaObject::invokeMethod(
        this,
        [this, generation = generation_.load(), chunk = std::move(chunk)] {
          if (generation != generation_) return;
          arrived_.append(chunk.data(), static_cast<qsizetype>(chunk.size()));
          emit readyRead();
        },
        Qt::QueuedConnection);
  }

  // On the reader thread, which ends after it.
  void OnFailed(bool gone) {
    QMetaObject::invokeMethod(
        this,
        [this, generation = generation_.load(), gone] {
          if (generation == generation_ && IsOpen()) emit failed(gone);
        },
        Qt::QueuedConnection);
  }

  Win32Comm comm_;
  QString device_;
  QByteArray arrived_;
  std::atomic<quint64> generation_ = 0;
};

}  // namespace

std::unique_ptr<SerialPort> MakeSerialPort() { return std::make_unique<Win32SerialPort>(); }

QStringList AvailableSerialPorts() {
  QStringList names;
  for (const std::wstring& name : Win32Comm::PortNames()) names << QString::fromStdWString(name);
  return names;
}

}  // namespace qlx
