#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "comm/line_settings.h"

namespace qlx {

// A COM port through the Win32 communications API, without Qt. A reader thread polls the open
// port and hands each chunk that arrives to `received`, on that thread and in order; when the
// port cannot be read any more it calls `failed` once and stops. Writes are overlapped, so that a
// line held up by flow control never blocks the caller.
class Win32Comm {
 public:
  enum class Step { Done, Opening, Configuring, SettingTimeouts };
  struct OpenResult {
    Step failedAt = Step::Done;
    std::uint32_t error = 0;  // GetLastError() of the failed step
  };
  struct Unsent {
    std::uint32_t waiting = 0;
    bool givenUp = false;  // the driver ended a write before all its bytes were out
  };
  struct Callbacks {
    std::function<void(std::string chunk)> received;
    std::function<void(bool gone)> failed;  // gone: the device went away; else a read failed
  };

  explicit Win32Comm(Callbacks callbacks);
  ~Win32Comm();
  Win32Comm(const Win32Comm&) = delete;
  Win32Comm& operator=(const Win32Comm&) = delete;

  // `port` is a name such as "COM5" or a full device path. Opens it for this process alone, sets
  // the line and the time-outs, raises DTR and RTS and starts the reader. A failed step closes the
  // port again.
  OpenResult Open(const std::wstring& port, const LineSettings& settings);
  // Stops the reader, lowers DTR and RTS, drops what was received and what still waits to be
  // sent, and closes.
  void Close();
  bool IsOpen() const;

  // Starts writing the bytes; false when the write was refused.
  bool Write(std::string_view bytes);
  Unsent TakeUnsent();
  void DropUnsent();

  // Reads what the port holds at this moment on the calling thread, through `received`.
  void TakeArrived();

  // The names of the COM ports the system has ("COM1", ...), in the order of their numbers.
  static std::vector<std::wstring> PortNames();

 private:
  struct PendingWrite;
  enum class Poll { Nothing, Read, Failed, Gone };

  Poll ReadWaiting();
  void ReadLoop();
  void FinishWrites(bool wait);
  std::uint32_t PendingBytes() const;

  Callbacks callbacks_;
  // Win32 HANDLEs, kept as what they are so that this header needs no <windows.h>.
  void* port_;
  void* stopEvent_;  // set: the reader ends
  void* readEvent_;  // completes the reader's overlapped reads
  std::vector<std::unique_ptr<PendingWrite>> writes_;
  bool givenUp_ = false;
  std::mutex readMutex_;  // one reader of the port at a time: the thread or TakeArrived
  std::thread reader_;
};

}  // namespace qlx
