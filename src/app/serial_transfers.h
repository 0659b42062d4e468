#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <array>
#include <memory>

#include "comm/download.h"
#include "comm/line_settings.h"
#include "platform/recovery_file.h"
#include "platform/upload_sender.h"
#include "platform/user_comm.h"

class QProgressBar;

namespace qlx {

class MessagePane;
class Prompts;
class WorkTextHost;

// The window's serial link: the two downloads and the upload, with their texts and colours in
// the status bar, the recovery file that keeps what a download received, and stopping a transfer.
class SerialTransfers : public QObject {
  Q_OBJECT

 public:
  // The status bar's panes: the message pane, " 就绪" and "传输"; and the bar that an upload fills.
  SerialTransfers(WorkTextHost& host, Prompts& prompts, MessagePane& messagePane, QLabel& readyPane,
                  QLabel& transferPane, QProgressBar& uploadBar);
  ~SerialTransfers() override;

  void OnDownloadTotalStation();
  void OnDownloadLevel();
  void OnUploadCoordinates();
  // 停止传输: a download keeps what came, an upload ends after the frame on its way.
  void OnStopTransfer();
  bool IsRunning() const { return receiver_ || upload_; }

  // The recovery files of the downloads the saved text holds are no longer needed.
  void OnWorkTextSaved();
  // Another text took the place of the work text: its downloads' recovery files stay.
  void OnWorkTextReplaced();

 signals:
  // A download or upload began, or the last one ended.
  void runningChanged(bool running);

 private:
  bool Open();
  void StartDownload();
  void OnCommReceive(const QByteArray& bytes);
  void OnReadingEnded();
  void OnPortLost(const Message& reason);
  void OnUploadFinished();
  void OnUploadStopped();
  // Ends the running download or upload and closes the port; `lead` goes before the note on a
  // download's recovery file.
  void EndTransfer(const QString& lead = {});
  void EndDownload(const QString& lead);
  void EndUploadProgress();
  void ShowPortClosed();
  void SetPaneColour(int pane, const QColor& colour);
  void SetFittedText(int pane, const QString& text);
  void ShowPointCount();
  void ShowDownloadProgress();
  void ShowUploadProgress();
  void UpdateRunning();

  WorkTextHost& host_;
  Prompts& prompts_;
  MessagePane& messagePane_;
  std::array<QLabel*, 3> panes_;
  QProgressBar& uploadBar_;
  CUserComm m_comm;
  LineSettings settings_;
  DownloadKind m_nDownloadKind = DownloadKind::TotalStation;
  int m_nPointCount = 0;
  std::unique_ptr<DownloadReceiver> receiver_;
  std::unique_ptr<RecoveryFile> recovery_;
  QStringList recoveryFiles_;  // of the downloads that the work text holds
  QElapsedTimer quiet_;        // since the download's last byte, or its start
  QTimer downloadTicker_;      // keeps that time current in the status bar
  std::unique_ptr<UploadSender> upload_;
  int uploadPoints_ = 0;  // the points the whole upload sends
  bool running_ = false;
};

}  // namespace qlx
