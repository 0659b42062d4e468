#include "app/serial_transfers.h"

#include <QDir>

#include "app/message_pane.h"
#include "app/prompts.h"
#include "platform/settings_store.h"
#include "platform/work_text_io.h"
#include "worktext/data_command.h"
#include "worktext/work_text_host.h"

namespace qlx {

SerialTransfers::SerialTransfers(WorkTextHost& host, Prompts& prompts, MessagePane& messagePane,
                                 QLabel& readyPane, QLabel& transferPane)
    : host_(host),
      prompts_(prompts),
      messagePane_(messagePane),
      panes_{&messagePane, &readyPane, &transferPane},
      m_comm([this](const Message& message) {
        prompts_.ShowMessage(ToQString(message.text), ToQString(message.caption));
      }) {
  connect(&m_comm, &CUserComm::chunkReceived, this, &SerialTransfers::OnCommReceive);
  connect(&m_comm, &CUserComm::readingEnded, this, &SerialTransfers::OnReadingEnded);
  connect(&m_comm, &CUserComm::portLost, this, &SerialTransfers::OnPortLost);
}

SerialTransfers::~SerialTransfers() = default;

void SerialTransfers::OnDownloadTotalStation() {
  m_nDownloadKind = DownloadKind::TotalStation;
  m_nPointCount = 0;
  StartDownload();
}

// A level download counts on from what the last transfer left.
void SerialTransfers::OnDownloadLevel() {
  m_nDownloadKind = DownloadKind::Level;
  StartDownload();
}

// The port is closed first, as every new transfer closes it, and then the settings are asked.
bool SerialTransfers::Open() {
  EndTransfer();
  const auto indices = prompts_.AskCommSettings();
  if (!indices) return false;
  settings_ = ApplyCommIndices(settings_, *indices);
  return m_comm.Open(StoredCommDevice(settings_.port), settings_) == 1;
}

void SerialTransfers::StartDownload() {
  // A running transfer ends first: what it still holds belongs to its own text, which the save
  // question then covers whole.
  EndTransfer();
  // Cancelled, the save question keeps the old text, and what comes is appended to it.
  host_.NewDocument();
  if (!Open()) return;
  SetPaneColour(1, Qt::red);
  SetFittedText(1, QStringLiteral("端口已打开,开始接收数据.......!"));
  receiver_ = std::make_unique<DownloadReceiver>();
  recovery_ = std::make_unique<RecoveryFile>();
  const bool station = m_nDownloadKind == DownloadKind::TotalStation;
  if (recovery_->Create(station ? QStringLiteral("LX5") : QStringLiteral("LV1"))) {
    recoveryFiles_ << recovery_->Path();
  }
  m_comm.StartReading();
}

void SerialTransfers::OnCommReceive(const QByteArray& bytes) {
  if (!receiver_) return;
  recovery_->Append(bytes);
  const ReceivedChunk chunk = receiver_->Receive(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (chunk.endMark) {
    m_comm.StopReading();
    SetFittedText(1, QStringLiteral("数据接收完成!"));
    prompts_.ShowMessage(QStringLiteral("数据接收完成!"), QStringLiteral("QLX"));
    host_.SetPathName(DownloadDefaultName(m_nDownloadKind));
  }
  m_nPointCount += chunk.points;
  ShowPointCount();
  host_.Append(chunk.text);
}

void SerialTransfers::OnReadingEnded() { EndTransfer(); }

void SerialTransfers::OnPortLost(const Message& reason) {
  if (!receiver_ && !upload_) return;
  const bool download = receiver_ != nullptr;
  EndTransfer();
  QString text = ToQString(reason.text);
  if (download) text += QStringLiteral("\n收到的数据都已留在文本中。");
  prompts_.ShowMessage(text, ToQString(reason.caption));
}

void SerialTransfers::EndTransfer() {
  const bool running = m_comm.IsOpen() || receiver_ || upload_;
  // An upload cut short ends as a finished one does in the message pane.
  if (upload_) SetPaneColour(0, Qt::black);
  upload_.reset();
  m_comm.Close();
  EndDownload();
  if (running) ShowPortClosed();
}

void SerialTransfers::EndDownload() {
  if (!receiver_) return;
  // A download without its end mark may leave a lead byte waiting for its partner.
  if (!receiver_->Ended()) host_.Append(receiver_->Finish());
  const bool received = receiver_->BytesReceived() > 0;
  receiver_.reset();
  const std::unique_ptr<RecoveryFile> recovery = std::move(recovery_);
  recovery->Close();
  const QString path = recovery->Path();
  if (!received) {
    QFile::remove(path);
    recoveryFiles_.removeAll(path);
  } else if (recovery->Error().isEmpty()) {
    messagePane_.ShowNote(
        QStringLiteral("收到的数据另存在 %1").arg(QDir::toNativeSeparators(path)));
  } else {
    messagePane_.ShowNote(QStringLiteral("收到的数据未能另存: %1").arg(recovery->Error()));
  }
}

void SerialTransfers::ShowPortClosed() {
  SetPaneColour(1, Qt::black);
  SetFittedText(1, QStringLiteral("端口已关闭"));
}

void SerialTransfers::OnWorkTextSaved() {
  const QString running = recovery_ ? recovery_->Path() : QString();
  for (const QString& path : std::as_const(recoveryFiles_)) {
    if (path != running) QFile::remove(path);
  }
  recoveryFiles_.clear();
  if (!running.isEmpty()) recoveryFiles_ << running;
}

void SerialTransfers::OnWorkTextReplaced() { recoveryFiles_.clear(); }

void SerialTransfers::OnUploadCoordinates() {
  // A running upload ends before this one colours the pane.
  if (upload_) EndTransfer();
  SetPaneColour(0, Qt::red);
  Text text = ReadOrOpen(host_, OpenKind::StationData);
  if (text.empty() || !Open()) return;
  panes_[2]->setText(QStringLiteral("端口已打开,开始发送数据.......!"));
  m_nPointCount = 0;
  upload_ = std::make_unique<UploadSender>(m_comm, std::move(text));
  connect(upload_.get(), &UploadSender::dataLineSent, this, [this](int points) {
    m_nPointCount += points;
    ShowPointCount();
  });
  connect(upload_.get(), &UploadSender::finished, this, &SerialTransfers::OnUploadFinished);
  upload_->Start();
}

// The port stays open for the next transfer to close.
void SerialTransfers::OnUploadFinished() {
  upload_.release()->deleteLater();
  panes_[1]->setText(QStringLiteral("发送数据完毕!"));
  SetPaneColour(0, Qt::black);
}

void SerialTransfers::ShowPointCount() {
  SetFittedText(2, QStringLiteral("已传输点数:%1").arg(m_nPointCount));
}

void SerialTransfers::SetPaneColour(int pane, const QColor& colour) {
  QPalette palette = panes_[pane]->palette();
  palette.setColor(QPalette::WindowText, colour);
  panes_[pane]->setPalette(palette);
}

// The pane takes the width of the text in the window's font, with its frame.
void SerialTransfers::SetFittedText(int pane, const QString& text) {
  QLabel* label = panes_[pane];
  label->setText(text);
  label->setMinimumWidth(0);
  label->setFixedWidth(label->sizeHint().width());
}

}  // namespace qlx
