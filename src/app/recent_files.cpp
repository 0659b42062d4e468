#include "app/recent_files.h"

#include <QSettings>

#include "platform/settings_store.h"

namespace qlx {

namespace {

const QString kSection = QStringLiteral("Recent File List");

QString EntryKey(int index) { return QStringLiteral("File%1").arg(index + 1); }

// File names on Windows ignore case; elsewhere they do not.
constexpr Qt::CaseSensitivity kNameCase =
#ifdef Q_OS_WIN
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

}  // namespace

RecentFiles::RecentFiles() {
  QSettings store = SettingsStore();
  store.beginGroup(kSection);
  for (int i = 0; i < kSize; ++i) {
    const QString path = store.value(EntryKey(i)).toString();
    if (!path.isEmpty()) paths_ << path;
  }
}

void RecentFiles::Add(const QString& path) {
  paths_.removeIf([&](const QString& p) { return p.compare(path, kNameCase) == 0; });
  paths_.prepend(path);
  while (paths_.size() > kSize) paths_.removeLast();
  Store();
  emit changed();
}

void RecentFiles::Remove(const QString& path) {
  if (paths_.removeIf([&](const QString& p) { return p.compare(path, kNameCase) == 0; }) == 0) {
    return;
  }
  Store();
  emit changed();
}

void RecentFiles::Store() const {
  QSettings store = SettingsStore();
  store.remove(kSection);
  store.beginGroup(kSection);
  for (int i = 0; i < paths_.size(); ++i) store.setValue(EntryKey(i), paths_[i]);
}

}  // namespace qlx
