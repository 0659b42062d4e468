#include "cli/fieldbook_limits.h"

#include "cli/cli_host.h"
#include "levelling/limits_file.h"
#include "platform/work_text_io.h"

namespace qlx {

namespace {

const QString kClass = QStringLiteral("--class");
const QString kLimits = QStringLiteral("--limits");

const LimitPreset* ChosenPreset(const Arguments& scanned) {
  bool number = false;
  const int chosen = scanned.values.value(kClass).toInt(&number);
  return number ? FindLimitPreset(chosen) : nullptr;
}

}  // namespace

QString FieldBookLimitsError(const Arguments& scanned) {
  if (scanned.values.contains(kClass) && ChosenPreset(scanned) == nullptr) {
    return QStringLiteral("--class takes 1, 2, 3 or 4");
  }
  if (scanned.values.contains(kLimits) && !scanned.values.contains(kClass)) {
    return QStringLiteral("--limits changes the limits of a --class");
  }
  if (scanned.values.value(kLimits, QStringLiteral("x")).isEmpty()) {
    return QStringLiteral("--limits needs a file name");
  }
  if (scanned.values.value(kLimits) == QStringLiteral("-") &&
      scanned.positional.value(0, QStringLiteral("-")) == QStringLiteral("-")) {
    return QStringLiteral("--limits - and INPUT cannot both be standard input");
  }
  return QString();
}

std::optional<FieldBookOptions> FieldBookOptionsFrom(const Arguments& scanned) {
  FieldBookOptions options;
  const LimitPreset* preset = ChosenPreset(scanned);
  if (preset == nullptr) return options;
  LevellingLimits limits = preset->limits;
  if (scanned.values.contains(kLimits)) {
    const QString path = scanned.values.value(kLimits);
    const std::optional<Text> text = ReadNamedFile(path);
    if (!text) return std::nullopt;
    const LimitsFile file = ReadLimitsFile(*text, limits);
    if (!file.error.empty()) {
      PrintError(QStringLiteral("qlx fieldbook: %1: %2").arg(path, ToQString(file.error)));
      return std::nullopt;
    }
    limits = file.limits;
  }
  options.limits = ClassLimits{ClassNameOf(*preset, limits), limits};
  return options;
}

}  // namespace qlx
