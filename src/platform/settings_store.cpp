#include "platform/settings_store.h"

#include <QSettings>

#include "platform/work_text_io.h"

namespace qlx {

namespace {

const QString kCompany = QStringLiteral("QLXW");
const QString kApplication = QStringLiteral("QLX");
const QString kTemplateKey = QStringLiteral("RandomFormat/CEditString");

}  // namespace

Text ReadStoredTemplate() {
  QSettings store(kCompany, kApplication);
  return ToText(store.value(kTemplateKey).toString());
}

void WriteStoredTemplate(TextView format) {
  QSettings store(kCompany, kApplication);
  store.setValue(kTemplateKey, ToQString(format));
}

}  // namespace qlx
