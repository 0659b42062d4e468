#pragma once

#include <QSize>
#include <QStringList>
#include <optional>

#include "records/point_reader.h"

namespace qlx {

// The arguments of the commands that read the points of a work text.
struct PointArgs {
  QString input = QStringLiteral("-");
  QString output = QStringLiteral("-");
  std::optional<PointTextKind> as;
  QSize size{1200, 900};  // qlx plot only
  bool heights = false;   // qlx plot only
  bool help = false;
  QString error;
};

// INPUT, -o OUTPUT and --as KIND; with `plotOptions` also --size WxH and --heights.
PointArgs ParsePointArgs(const QStringList& args, bool plotOptions);

// "  --as KIND ..." lines for a usage text.
QString AsKindUsage();

// The points of the input, or nothing after the message has been printed and `status` set.
std::optional<PointReading> ReadInputPoints(const PointArgs& args, const QString& command,
                                            int& status);

}  // namespace qlx
