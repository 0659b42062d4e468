#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <memory>
#include <string_view>

#include "comm/line_settings.h"

namespace qlx {

// The serial device under CUserComm, one backend for each kind of system: it opens and sets up
// the line, moves bytes and says when bytes arrive or the device fails. What the failures mean to
// the user, the reading and the write time-out are CUserComm's.
class SerialPort : public QObject {
  Q_OBJECT

 public:
  enum class OpenStep { Done, Opening, Configuring, SettingTimeouts };
  struct OpenResult {
    OpenStep failedAt = OpenStep::Done;
    int errorNumber = 0;  // the system's, when opening failed
  };
  struct Unsent {
    qint64 waiting = 0;    // bytes written that have not left the port yet
    bool givenUp = false;  // the device dropped written bytes since the last look
  };

  // Opens the device for this process alone, sets the line, makes reads return at once with the
  // bytes already received, and raises DTR and RTS where the device has them. A failed step
  // leaves nothing open.
  virtual OpenResult Open(const QString& device, const LineSettings& settings) = 0;
  // Lowers DTR and RTS, drops received bytes and bytes still waiting to be sent, and closes.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  virtual QString Device() const = 0;

  // Hands the bytes to the device; false when it refused them.
  virtual bool Write(std::string_view bytes) = 0;
  virtual Unsent TakeUnsent() = 0;
  virtual void DropUnsent() = 0;

  virtual bool HasArrived() const = 0;
  virtual QByteArray ReadAll() = 0;
  // Takes in what the device holds at this moment; readyRead follows at once when anything came.
  virtual void TakeArrived() = 0;

 signals:
  void readyRead();
  // Written bytes have left; a backend that cannot tell is asked again by CUserComm's clock.
  void bytesWritten();
  // The device went away (gone) or could not be read; it is still open.
  void failed(bool gone);
};

std::unique_ptr<SerialPort> MakeSerialPort();

// The devices of the serial ports this system has, for the settings dialog to offer.
QStringList AvailableSerialPorts();

}  // namespace qlx
