#include "platform/serial/win32_comm.h"

#include <windows.h>

#include <algorithm>
#include <utility>

namespace qlx {

namespace {

constexpr DWORD kQueueSize = 1024;
constexpr DWORD kEmptyPollMs = 10;  // between looks at an empty input queue

BYTE ParityCode(Parity parity) {
  switch (parity) {
    case Parity::Odd:
      return ODDPARITY;
    case Parity::Even:
      return EVENPARITY;
    case Parity::None:
      break;
  }
  return NOPARITY;
}

bool Configure(HANDLE port, const LineSettings& settings) {
  DCB line{};
  line.DCBlength = sizeof line;
  if (!GetCommState(port, &line)) return false;
  line.BaudRate = settings.baud;
  line.ByteSize = static_cast<BYTE>(settings.dataBits == 7 ? 7 : 8);
  line.Parity = ParityCode(settings.parity);
  line.StopBits = settings.stopBits == StopBits::Two ? TWOSTOPBITS : ONESTOPBIT;
  line.fBinary = TRUE;
  line.fParity = TRUE;
  line.fOutxCtsFlow = TRUE;
  line.fOutxDsrFlow = FALSE;
  line.fDtrControl = DTR_CONTROL_ENABLE;
  line.fDsrSensitivity = FALSE;
  line.fTXContinueOnXoff = FALSE;
  line.fOutX = FALSE;
  line.fInX = FALSE;
  line.fErrorChar = FALSE;
  line.fNull = FALSE;
  line.fRtsControl = RTS_CONTROL_ENABLE;
  line.fAbortOnError = FALSE;
  return SetCommState(port, &line) != 0;
}

// A read returns at once with the bytes already received; a write may take 10 ms a byte and a
// second more.
bool SetTimeouts(HANDLE port) {
  COMMTIMEOUTS timeouts{};
  if (!GetCommTimeouts(port, &timeouts)) return false;
  timeouts.ReadIntervalTimeout = MAXDWORD;
  timeouts.ReadTotalTimeoutMultiplier = 0;
  timeouts.ReadTotalTimeoutConstant = 0;
  timeouts.WriteTotalTimeoutMultiplier = 10;
  timeouts.WriteTotalTimeoutConstant = 1000;
  return SetCommTimeouts(port, &timeouts) != 0;
}

// A device with no modem lines (a pseudo-terminal behind wine) refuses; the port works all the
// same, so a refusal is not a failure.
void SetModemLines(HANDLE port, bool raise) {
  EscapeCommFunction(port, raise ? SETDTR : CLRDTR);
  EscapeCommFunction(port, raise ? SETRTS : CLRRTS);
}

std::wstring DevicePath(const std::wstring& port) {
  return port.rfind(L"\\\\.\\", 0) == 0 ? port : L"\\\\.\\" + port;
}

// The number in "COM12", for ordering; names without one go last.
unsigned PortNumber(const std::wstring& name) {
  unsigned number = 0;
  bool digits = false;
  for (const wchar_t c : name) {
    if (c >= L'0' && c <= L'9') {
      number = number * 10 + static_cast<unsigned>(c - L'0');
      digits = true;
    }
  }
  return digits ? number : ~0u;
}

}  // namespace

struct Win32Comm::PendingWrite {
  OVERLAPPED overlapped{};
  std::string bytes;
};

Win32Comm::Win32Comm(Callbacks callbacks)
    : callbacks_(std::move(callbacks)),
      port_(INVALID_HANDLE_VALUE),
      stopEvent_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      readEvent_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

Win32Comm::~Win32Comm() {
  Close();
  CloseHandle(stopEvent_);
  CloseHandle(readEvent_);
}

bool Win32Comm::IsOpen() const { return port_ != INVALID_HANDLE_VALUE; }

Win32Comm::OpenResult Win32Comm::Open(const std::wstring& port, const LineSettings& settings) {
  Close();
  const HANDLE handle = CreateFileW(DevicePath(port).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {Step::Opening, GetLastError()};
  SetCommMask(handle, EV_RXCHAR);
  SetupComm(handle, kQueueSize, kQueueSize);
  PurgeComm(handle, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
  Step failed = Step::Done;
  if (!Configure(handle, settings)) {
    failed = Step::Configuring;
  } else if (!SetTimeouts(handle)) {
    failed = Step::SettingTimeouts;
  }
  if (failed != Step::Done) {
    // Left open, the port would stay held by this process and refuse the next Open.
    const DWORD error = GetLastError();
    CloseHandle(handle);
    return {failed, error};
  }
  SetModemLines(handle, true);
  port_ = handle;
  ResetEvent(stopEvent_);
  reader_ = std::thread([this] { ReadLoop(); });
  return {};
}

void Win32Comm::Close() {
  if (reader_.joinable()) {
    SetEvent(stopEvent_);
    reader_.join();
  }
  if (!IsOpen()) return;
  SetModemLines(port_, false);
  // Bytes still waiting to be sent are dropped, or closing would wait for them. Sent bytes that
  // the far end has not read yet are not waiting, and stay.
  if (TakeUnsent().waiting > 0) DropUnsent();
  PurgeComm(port_, PURGE_RXABORT | PURGE_RXCLEAR);
  givenUp_ = false;
  CloseHandle(port_);
  port_ = INVALID_HANDLE_VALUE;
}

bool Win32Comm::Write(std::string_view bytes) {
  if (!IsOpen()) return false;
  FinishWrites(false);
  auto write = std::make_unique<PendingWrite>();
  write->bytes.assign(bytes);
  write->overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (write->overlapped.hEvent == nullptr) return false;
  if (!WriteFile(port_, write->bytes.data(), static_cast<DWORD>(write->bytes.size()), nullptr,
                 &write->overlapped) &&
      GetLastError() != ERROR_IO_PENDING) {
    CloseHandle(write->overlapped.hEvent);
    return false;
  }
  writes_.push_back(std::move(write));
  return true;
}

// Ends the bookkeeping of each write that has completed, or of every write when `wait`.
void Win32Comm::FinishWrites(bool wait) {
  std::erase_if(writes_, [&](const std::unique_ptr<PendingWrite>& write) {
    DWORD written = 0;
    if (!GetOverlappedResult(port_, &write->overlapped, &written, wait ? TRUE : FALSE) &&
        GetLastError() == ERROR_IO_INCOMPLETE) {
      return false;
    }
    givenUp_ = givenUp_ || written < write->bytes.size();
    CloseHandle(write->overlapped.hEvent);
    return true;
  });
}

std::uint32_t Win32Comm::PendingBytes() const {
  std::uint32_t bytes = 0;
  for (const auto& write : writes_) bytes += static_cast<std::uint32_t>(write->bytes.size());
  return bytes;
}

Win32Comm::Unsent Win32Comm::TakeUnsent() {
  if (!IsOpen()) return {};
  FinishWrites(false);
  // A write's bytes count in the driver's output queue while the write is under way.
  DWORD errors = 0;
  COMSTAT status{};
  const DWORD queued = ClearCommError(port_, &errors, &status) ? status.cbOutQue : 0;
  return {std::max<std::uint32_t>(PendingBytes(), queued), std::exchange(givenUp_, false)};
}

void Win32Comm::DropUnsent() {
  if (!IsOpen()) return;
  PurgeComm(port_, PURGE_TXABORT | PURGE_TXCLEAR);
  // A driver that only empties its queue leaves the writes themselves pending.
  for (const auto& write : writes_) CancelIoEx(port_, &write->overlapped);
  FinishWrites(true);
  givenUp_ = false;
}

Win32Comm::Poll Win32Comm::ReadWaiting() {
  DWORD errors = 0;
  COMSTAT status{};
  if (!ClearCommError(port_, &errors, &status)) return Poll::Gone;
  if (status.cbInQue == 0) return Poll::Nothing;
  std::string chunk(status.cbInQue, '\0');
  OVERLAPPED overlapped{};
  overlapped.hEvent = readEvent_;
  DWORD got = 0;
  if (!ReadFile(port_, chunk.data(), static_cast<DWORD>(chunk.size()), nullptr, &overlapped) &&
      GetLastError() != ERROR_IO_PENDING) {
    return Poll::Failed;
  }
  if (!GetOverlappedResult(port_, &overlapped, &got, TRUE)) return Poll::Failed;
  chunk.resize(got);
  if (!chunk.empty()) callbacks_.received(std::move(chunk));
  return Poll::Read;
}

void Win32Comm::ReadLoop() {
  while (WaitForSingleObject(stopEvent_, 0) == WAIT_TIMEOUT) {
    Poll poll;
    {
      const std::lock_guard lock(readMutex_);
      poll = ReadWaiting();
    }
    if (poll == Poll::Failed || poll == Poll::Gone) {
      // A read that fails on a port whose status cannot be read either is a device gone.
      DWORD errors = 0;
      COMSTAT status{};
      callbacks_.failed(poll == Poll::Gone || !ClearCommError(port_, &errors, &status));
      return;
    }
    if (poll == Poll::Nothing) WaitForSingleObject(stopEvent_, kEmptyPollMs);
  }
}

void Win32Comm::TakeArrived() {
  if (!IsOpen()) return;
  const std::lock_guard lock(readMutex_);
  ReadWaiting();
}

std::vector<std::wstring> Win32Comm::PortNames() {
  std::vector<std::wstring> names;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) !=
      ERROR_SUCCESS) {
    return names;
  }
  for (DWORD i = 0;; ++i) {
    wchar_t value[256];
    DWORD valueLength = std::size(value);
    wchar_t data[64] = {};
    DWORD dataBytes = sizeof data - sizeof(wchar_t);
    DWORD type = 0;
    const LONG result = RegEnumValueW(key, i, value, &valueLength, nullptr, &type,
                                      reinterpret_cast<BYTE*>(data), &dataBytes);
    if (result == ERROR_NO_MORE_ITEMS) break;
    if (result == ERROR_SUCCESS && type == REG_SZ && data[0] != L'\0') names.emplace_back(data);
  }
  RegCloseKey(key);
  std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
    return std::pair(PortNumber(a), a) < std::pair(PortNumber(b), b);
  });
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace qlx
