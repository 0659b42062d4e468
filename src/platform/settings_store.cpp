#include "platform/settings_store.h"

#include "platform/work_text_io.h"

namespace qlx {

namespace {

const QString kTemplateKey = QStringLiteral("RandomFormat/CEditString");
const QString kCommSection = QStringLiteral("Comm");
const QString kDeviceSection = QStringLiteral("CommDevices");

QString CommPortName(int port) { return QStringLiteral("COM%1").arg(port + 1); }

}  // namespace

Text ReadStoredTemplate() {
  QSettings store = SettingsStore();
  return ToText(store.value(kTemplateKey).toString());
}

void WriteStoredTemplate(TextView format) {
  QSettings store = SettingsStore();
  store.setValue(kTemplateKey, ToQString(format));
}

CommIndices ReadStoredCommIndices() {
  QSettings store = SettingsStore();
  store.beginGroup(kCommSection);
  std::array<int, 5> indices = AsArray(CommIndices{});
  for (std::size_t i = 0; i < kCommEntries.size(); ++i) {
    const QString entry = ToQString(kCommEntries[i]);
    if (store.contains(entry))
      indices[i] = CommIndexFromText(ToText(store.value(entry).toString()));
  }
  return FromArray(indices);
}

void WriteStoredCommIndices(const CommIndices& indices) {
  QSettings store = SettingsStore();
  store.beginGroup(kCommSection);
  const std::array<int, 5> values = AsArray(indices);
  for (std::size_t i = 0; i < kCommEntries.size(); ++i) {
    store.setValue(ToQString(kCommEntries[i]), QString::number(values[i]));
  }
}

QString StoredCommDevice(int port) {
#ifdef Q_OS_WIN
  const QString fallback = CommPortName(port);
#else
  const QString fallback = QStringLiteral("/dev/ttyS%1").arg(port);
#endif
  QSettings store = SettingsStore();
  return store.value(kDeviceSection + u'/' + CommPortName(port), fallback).toString();
}

void WriteStoredCommDevice(int port, const QString& device) {
  QSettings store = SettingsStore();
  store.setValue(kDeviceSection + u'/' + CommPortName(port), device);
}

}  // namespace qlx
