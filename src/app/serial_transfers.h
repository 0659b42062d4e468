#pragma once

#include <QLabel>
#include <QObject>
#include <QStringList>
#include <array>
#include <memory>

#include "comm/download.h"
#include "comm/line_settings.h"
#include "platform/recovery_file.h"
#include "platform/upload_sender.h"
#include "platform/user_comm.h"

namespace qlx {

class MessagePane;
class Prompts;
class WorkTextHost;

// The window's serial link: the two downloads and the upload, with their texts and colours in
// the status bar, and the recovery file that keeps what a download received.
class SerialTransfers : public QObject {
  Q_OBJECT

 public:
  // The status bar's panes: the message pane, " 就绪" and "传输".
  SerialTransfers(WorkTextHost& host, Prompts& prompts, MessagePane& messagePane, QLabel& readyPane,
                  QLabel& transferPane);
  ~SerialTransfers() override;

  void OnDownloadTotalStation();
  void OnDownloadLevel();
  void OnUploadCoordinates();

  // The recovery files of the downloads the saved text holds are no longer needed.
  void OnWorkTextSaved();
  // Another text took the place of the work text: its downloads' recovery files stay.
  void OnWorkTextReplaced();

 private:
  bool Open();
  void StartDownload();
  void OnCommReceive(const QByteArray& bytes);
  void OnReadingEnded();
  void OnPortLost(const Message& reason);
  void OnUploadFinished();
  // Ends the running download or upload and closes the port.
  void EndTransfer();
  void EndDownload();
  void ShowPortClosed();
  void SetPaneColour(int pane, const QColor& colour);
  void SetFittedText(int pane, const QString& text);
  void ShowPointCount();

  WorkTextHost& host_;
  Prompts& prompts_;
  MessagePane& messagePane_;
  std::array<QLabel*, 3> panes_;
  CUserComm m_comm;
  LineSettings settings_;
  DownloadKind m_nDownloadKind = DownloadKind::TotalStation;
  int m_nPointCount = 0;
  std::unique_ptr<DownloadReceiver> receiver_;
  std::unique_ptr<RecoveryFile> recovery_;
  QStringList recoveryFiles_;  // of the downloads that the work text holds
  std::unique_ptr<UploadSender> upload_;
};

}  // namespace qlx
