#include "platform/user_comm.h"

#include <algorithm>
#include <utility>

#include "platform/serial_port.h"
#include "platform/work_text_io.h"
#include "worktext/gbk_codec.h"

namespace qlx {

namespace {

Message ErrorBox(const QString& text) { return {ToText(text), u"Error"}; }

Message WriteFailed() { return {u"Can′t Write String to Comm", u"Error"}; }

}  // namespace

CUserComm::CUserComm(Reporter report, QObject* parent)
    : QObject(parent), report_(std::move(report)), port_(MakeSerialPort()) {
  sentTimer_.setSingleShot(true);
  sentTimer_.setTimerType(Qt::PreciseTimer);
  connect(&sentTimer_, &QTimer::timeout, this, &CUserComm::CheckSent);
  connect(port_.get(), &SerialPort::bytesWritten, this, &CUserComm::CheckSent);
  connect(port_.get(), &SerialPort::readyRead, this, &CUserComm::DeliverAvailable);
  connect(port_.get(), &SerialPort::failed, this, &CUserComm::OnPortFailed);
}

CUserComm::~CUserComm() { Close(); }

bool CUserComm::IsOpen() const { return port_->IsOpen(); }

QString CUserComm::Device() const { return port_->Device(); }

int CUserComm::Open(const QString& device, const LineSettings& settings) {
  if (port_->IsOpen()) Close();
  settings_ = settings;
  const SerialPort::OpenResult opened = port_->Open(device, settings);
  switch (opened.failedAt) {
    case SerialPort::OpenStep::Done:
      return 1;
    case SerialPort::OpenStep::Opening:
      report_(ErrorBox(
          QStringLiteral("Unable to open %1, Error No.=%2").arg(device).arg(opened.errorNumber)));
      break;
    case SerialPort::OpenStep::Configuring:
      report_(ErrorBox(QStringLiteral("不能配置串行端口")));
      break;
    case SerialPort::OpenStep::SettingTimeouts:
      report_(ErrorBox(QStringLiteral("Unable to set the time-out parameters")));
      break;
  }
  return 0;
}

int CUserComm::Close() {
  ++generation_;
  reading_ = false;
  stopRequested_ = false;
  sent_ = nullptr;
  sentTimer_.stop();
  unsentBytes_ = 0;
  port_->Close();
  return 1;
}

qint64 CUserComm::WriteString(TextView text) {
  const std::string bytes = EncodeGbk(text).bytes;
  if (!port_->IsOpen() || !port_->Write(bytes)) {
    report_(WriteFailed());
    return 0;
  }
  const auto size = static_cast<qint64>(bytes.size());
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
  const SerialPort::Unsent unsent = port_->TakeUnsent();
  if (unsent.givenUp) {
    report_(WriteFailed());
    if (!sent_) return;  // the port was closed while the report was shown
  }
  if (unsent.waiting > 0 && sentClock_.elapsed() < writeTimeoutMs_) {
    // Look again when the waiting bytes should be out, but at least every 50 ms.
    const qint64 lineMs =
        unsent.waiting * BitsPerCharacter(settings_) * 1000 / std::max<qint64>(settings_.baud, 1);
    sentTimer_.start(static_cast<int>(std::clamp<qint64>(lineMs, 1, 50)));
    return;
  }
  sentTimer_.stop();
  if (unsent.waiting > 0) {
    port_->DropUnsent();
    report_(WriteFailed());
  }
  if (sent_) std::exchange(sent_, nullptr)();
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
  if (reading_ && !delivering_) port_->TakeArrived();
}

// One chunk is handed over at a time: the handler may open a message box, whose event loop must
// not hand over the next chunk before this one is handled.
void CUserComm::DeliverAvailable() {
  if (!reading_ || delivering_) return;
  const quint64 generation = generation_;
  delivering_ = true;
  while (generation == generation_ && reading_ && !stopRequested_ && port_->HasArrived()) {
    emit chunkReceived(port_->ReadAll());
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

// A port that cannot be read keeps signalling readiness: it is closed at once.
void CUserComm::OnPortFailed(bool gone) {
  const QString device = port_->Device();
  Close();
  emit portLost(
      gone ? ErrorBox(QStringLiteral("串口 %1 已断开（设备被拔出或对端已关闭），传输已停止。")
                          .arg(device))
           : Message{u"不能从串口读取数据!", u"Read Error"});
}

}  // namespace qlx
