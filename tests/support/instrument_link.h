#pragma once

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace qlx {

using Clock = std::chrono::steady_clock;

// A pseudo-terminal pair made by socat: the program under test opens Port(), the simulated
// instrument works on the far end. Stopping socat takes both ends away, as pulling a USB adapter
// does.
class PtyPair {
 public:
  PtyPair() {
    socat_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    socat_.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + Port(),
                                           QStringLiteral("pty,raw,echo=0,link=") + FarEnd()});
    for (int i = 0; i < 500 && !(QFileInfo::exists(Port()) && QFileInfo::exists(FarEnd())); ++i) {
      QThread::msleep(10);
    }
  }
  ~PtyPair() { Stop(); }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  bool Ready() const { return QFileInfo::exists(Port()) && QFileInfo::exists(FarEnd()); }
  QString Port() const { return dir_.filePath(QStringLiteral("port")); }
  QString FarEnd() const { return dir_.filePath(QStringLiteral("instrument")); }
  QString Folder() const { return dir_.path(); }

  void Stop() {
    if (socat_.state() == QProcess::NotRunning) return;
    socat_.terminate();
    socat_.waitForFinished(10000);
  }

 private:
  QTemporaryDir dir_;
  QProcess socat_;
};

// The instrument on the far end of a PtyPair: sends bytes when told and keeps what arrives,
// with the time each piece arrived.
class Instrument {
 public:
  struct Arrival {
    Clock::time_point at;
    std::string bytes;
  };

  explicit Instrument(const QString& farEnd)
      : fd_(::open(farEnd.toLocal8Bit().constData(), O_RDWR | O_NOCTTY)) {
    reader_ = std::thread([this] { Capture(); });
  }
  ~Instrument() {
    stop_ = true;
    reader_.join();
    if (fd_ >= 0) ::close(fd_);
  }
  Instrument(const Instrument&) = delete;
  Instrument& operator=(const Instrument&) = delete;

  bool IsOpen() const { return fd_ >= 0; }

  void Send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n <= 0) return;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  std::vector<Arrival> Arrivals() const {
    std::lock_guard lock(mutex_);
    return arrivals_;
  }
  std::string Received() const {
    std::string all;
    for (const Arrival& arrival : Arrivals()) all += arrival.bytes;
    return all;
  }

 private:
  void Capture() {
    char buffer[4096];
    while (!stop_) {
      pollfd watch{fd_, POLLIN, 0};
      if (::poll(&watch, 1, 20) != 1) continue;
      if ((watch.revents & POLLIN) == 0) {
        // The link is gone: nothing more can arrive.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        continue;
      }
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n <= 0) continue;
      std::lock_guard lock(mutex_);
      arrivals_.push_back({Clock::now(), std::string(buffer, static_cast<std::size_t>(n))});
    }
  }

  int fd_;
  std::atomic<bool> stop_ = false;
  std::thread reader_;
  mutable std::mutex mutex_;
  std::vector<Arrival> arrivals_;
};

}  // namespace qlx
