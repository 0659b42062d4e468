#pragma once

#include <QSettings>

#include "comm/line_settings.h"
#include "worktext/text_utils.h"

namespace qlx {

// The per-user settings store, under the company key "QLXW" and the application "QLX".
inline QSettings SettingsStore() {
  return QSettings(QStringLiteral("QLXW"), QStringLiteral("QLX"));
}

Text ReadStoredTemplate();
void WriteStoredTemplate(TextView format);

// The port settings dialog's choice in the section "Comm"; an entry never stored yet gives the
// dialog's own first choice (9600 baud, no parity, 8 data bits, one stop bit).
CommIndices ReadStoredCommIndices();
void WriteStoredCommIndices(const CommIndices& indices);

// The device that stands for COM1..COM5 (port 0..4).
QString StoredCommDevice(int port);
void WriteStoredCommDevice(int port, const QString& device);

}  // namespace qlx
