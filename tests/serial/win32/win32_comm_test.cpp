// The Win32 serial backend on a real COM port whose far end is an instrument played by run.sh:
// win32_comm_test.exe PORT STATUS_FILE SENT_FILE
// Each step it reaches is appended to STATUS_FILE for run.sh to follow; the bytes it uploads are
// written to SENT_FILE. Exit status 0 when every check held.
#include "platform/serial/win32_comm.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

int failures = 0;
std::string statusPath;

void Status(const std::string& line) {
  std::ofstream status(statusPath, std::ios::app | std::ios::binary);
  status << line << '\n';
}

void Check(bool ok, const std::string& what) {
  if (ok) return;
  ++failures;
  std::fprintf(stderr, "FAILED: %s\n", what.c_str());
  Status("FAILED " + what);
}

// What the reader hands over, gathered for the main thread.
struct Received {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> chunks;
  std::size_t bytes = 0;
  int failures = 0;
  bool gone = false;

  qlx::Win32Comm::Callbacks Callbacks() {
    return {[this](std::string chunk) {
              const std::lock_guard lock(mutex);
              bytes += chunk.size();
              chunks.push_back(std::move(chunk));
              Status("got " + std::to_string(bytes));
              changed.notify_all();
            },
            [this](bool wentAway) {
              const std::lock_guard lock(mutex);
              ++failures;
              gone = wentAway;
              changed.notify_all();
            }};
  }

  template <typename Done>
  bool WaitFor(Done done, std::chrono::seconds limit = 20s) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, limit, done);
  }

  std::string All() {
    const std::lock_guard lock(mutex);
    std::string all;
    for (const std::string& chunk : chunks) all += chunk;
    return all;
  }
};

// Must match run.sh: the first part ends inside the two-byte GBK character of 测 (B2 E2), whose
// second byte comes with the next part, after the first part has been read.
const std::string kFirstPart = "A,1.000,2.000,3.000\r\n\xB2";
const std::string kSecondPart = "\xE2\xB5\xE3,4.000,5.000,6.000\r\n\x04";

// An upload's frames in GBK with CR LF, then every byte value once.
std::string UploadBytes() {
  std::string bytes = "\xBF\xD8\xD6\xC6\xB5\xE3,512.345,3456.123,45.210\r\nK2,1,2,3\r\n";
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

bool WaitUntilSent(qlx::Win32Comm& comm) {
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < deadline) {
    const qlx::Win32Comm::Unsent unsent = comm.TakeUnsent();
    Check(!unsent.givenUp, "the driver gave up no written bytes");
    if (unsent.waiting == 0) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

void Download(Received& received) {
  Status("download ready");
  const bool ended = received.WaitFor([&] {
    return received.bytes == kFirstPart.size() + kSecondPart.size() || received.failures > 0;
  });
  Check(ended, "the download arrived whole");
  const std::string all = received.All();
  Check(all == kFirstPart + kSecondPart, "the download arrived byte for byte");
  Check(!all.empty() && all.back() == '\x04', "the download ends with its end mark 0x04");
  // The runner sent the second part only after the first had been reported, so one chunk ends
  // between the two bytes of the character.
  std::size_t offset = 0;
  bool split = false;
  for (const std::string& chunk : received.chunks) {
    offset += chunk.size();
    split = split || offset == kFirstPart.size();
  }
  Check(split, "a chunk ends after the first byte of the two-byte character");
  Status("download done");
}

// The far end stops reading (run.sh stops its capture, then sends one byte to say so): bytes
// that cannot leave wait, and dropping them neither hangs nor leaves any waiting.
void DropStuckWrite(qlx::Win32Comm& comm, Received& received) {
  const std::size_t before = received.bytes;
  Status("ready for a stuck write");
  Check(received.WaitFor([&] { return received.bytes == before + 1; }), "run.sh says go");
  // Far more than the pseudo-terminals and socat hold unread.
  Check(comm.Write(std::string(1 << 20, 'S')), "a large write is taken");
  std::this_thread::sleep_for(500ms);
  Check(comm.TakeUnsent().waiting > 0, "bytes the far end does not take wait");
  const auto start = std::chrono::steady_clock::now();
  comm.DropUnsent();
  const qlx::Win32Comm::Unsent unsent = comm.TakeUnsent();
  Check(unsent.waiting == 0 && !unsent.givenUp, "dropped bytes wait no more");
  Check(std::chrono::steady_clock::now() - start < 5s, "dropping does not wait for the line");
  Status("stuck write dropped");
}

void Upload(qlx::Win32Comm& comm, const std::string& sentPath) {
  const std::string bytes = UploadBytes();
  std::ofstream(sentPath, std::ios::binary) << bytes;
  // Written in two pieces, as frames are; both are under way before the first is out.
  const std::size_t half = bytes.size() / 2;
  Check(comm.Write(std::string_view(bytes).substr(0, half)), "the first write is taken");
  Check(comm.Write(std::string_view(bytes).substr(half)), "the second write is taken");
  Check(WaitUntilSent(comm), "every written byte left the port");
  Status("upload sent " + std::to_string(bytes.size()));
}

void OpenFailures() {
  Received unused;
  qlx::Win32Comm second(unused.Callbacks());
  const qlx::Win32Comm::OpenResult missing = second.Open(L"COM9", qlx::LineSettings{});
  Check(missing.failedAt == qlx::Win32Comm::Step::Opening && missing.error == 2,
        "a missing port fails to open with error 2, got " + std::to_string(missing.error));
  Check(!second.IsOpen(), "a port that failed to open is not open");
  Check(!second.Write("x"), "nothing is written to a port that is not open");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: win32_comm_test PORT STATUS_FILE SENT_FILE\n");
    return 2;
  }
  const std::string portName = argv[1];
  const std::wstring port(portName.begin(), portName.end());
  statusPath = argv[2];

  bool listed = false;
  for (const std::wstring& name : qlx::Win32Comm::PortNames()) listed = listed || name == port;
  Check(listed, "the port is among the listed COM ports");

  Received received;
  qlx::Win32Comm comm(received.Callbacks());
  qlx::LineSettings settings;
  settings.baud = 19200;
  const qlx::Win32Comm::OpenResult opened = comm.Open(port, settings);
  Check(opened.failedAt == qlx::Win32Comm::Step::Done,
        "the port opens, error " + std::to_string(opened.error));
  if (!comm.IsOpen()) {
    Status("failed");
    return 1;
  }
  OpenFailures();
  Download(received);
  DropStuckWrite(comm, received);
  Upload(comm, argv[3]);

  // The runner takes the far end away: the reader says the device is gone, once.
  Status("waiting for the link to go");
  Check(received.WaitFor([&] { return received.failures > 0; }), "a lost link is noticed");
  Check(received.failures == 1 && received.gone, "a lost link is reported once, as gone");
  comm.Close();
  Check(!comm.IsOpen(), "the port is closed");
  Status(failures == 0 ? "passed" : "failed");
  return failures == 0 ? 0 : 1;
}
