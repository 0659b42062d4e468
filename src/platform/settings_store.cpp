#include "platform/settings_store.h"

#include "platform/work_text_io.h"

namespace qlx {

namespace {

const QString kTemplateKey = QStringLiteral("RandomFormat/CEditString");

}  // namespace

Text ReadStoredTemplate() {
  QSettings store = SettingsStore();
  return ToText(store.value(kTemplateKey).toString());
}

void WriteStoredTemplate(TextView format) {
  QSettings store = SettingsStore();
  store.setValue(kTemplateKey, ToQString(format));
}

}  // namespace qlx
