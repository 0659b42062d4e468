#pragma once

#include <QSettings>

#include "worktext/text_utils.h"

namespace qlx {

// The per-user settings store, under the company key "QLXW" and the application "QLX".
inline QSettings SettingsStore() {
  return QSettings(QStringLiteral("QLXW"), QStringLiteral("QLX"));
}

Text ReadStoredTemplate();
void WriteStoredTemplate(TextView format);

}  // namespace qlx
