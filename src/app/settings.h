#pragma once

#include <QSettings>

namespace qlx {

// The per-user settings store of the desktop application.
inline QSettings SettingsStore() {
  return QSettings(QStringLiteral("QLXW"), QStringLiteral("QLX"));
}

}  // namespace qlx
