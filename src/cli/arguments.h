#pragma once

#include <QHash>
#include <QSet>
#include <QStringList>

namespace qlx {

// A subcommand's arguments taken apart: -h or --help, the options that take a value (the last
// value given counts), the flags, and the rest in order. "-" alone is an argument, not an option,
// and "--" ends the options: what follows is taken as it is, for names that start with "-".
struct Arguments {
  bool help = false;
  QHash<QString, QString> values;
  QSet<QString> flags;
  QStringList positional;
  QString error;  // the first option that is unknown or lacks its value
};

Arguments ScanArguments(const QStringList& args, const QStringList& valueOptions,
                        const QStringList& flagOptions = {});

}  // namespace qlx
