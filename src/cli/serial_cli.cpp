#include "cli/serial_cli.h"

#include <QFileInfo>

#include "platform/console.h"

namespace qlx {

QStringList LineOptionNames() {
  return {QStringLiteral("--device"), QStringLiteral("--baud"), QStringLiteral("--parity"),
          QStringLiteral("--data-bits"), QStringLiteral("--stop-bits")};
}

QString ReadLineOptions(const Arguments& scanned, SerialOptions& options) {
  LineSettings& line = options.line;
  for (const QString& option : LineOptionNames()) {
    if (!scanned.values.contains(option)) continue;
    const QString value = scanned.values[option];
    bool ok = true;
    if (option == "--device") {
      // The serial port takes a bare name for one under /dev: a path is made whole first, so
      // that it names the file it names here.
      const bool path = value.contains(u'/') || QFileInfo::exists(value);
      options.device = path ? QFileInfo(value).absoluteFilePath() : value;
      ok = !value.isEmpty();
    } else if (option == "--baud") {
      const uint baud = value.toUInt(&ok);
      ok = ok && baud > 0 && baud <= 4000000;
      line.baud = baud;
    } else if (option == "--parity") {
      const QStringList names = {QStringLiteral("none"), QStringLiteral("odd"),
                                 QStringLiteral("even")};
      const qsizetype at = names.indexOf(value);
      ok = at >= 0;
      const Parity parities[] = {Parity::None, Parity::Odd, Parity::Even};
      if (ok) line.parity = parities[at];
    } else if (option == "--data-bits") {
      ok = value == "7" || value == "8";
      line.dataBits = value.toInt();
    } else {
      ok = value == "1" || value == "2";
      line.stopBits = value == "2" ? StopBits::Two : StopBits::One;
    }
    if (!ok) return QStringLiteral("bad value for %1: %2").arg(option, value);
  }
  if (options.device.isEmpty()) return QStringLiteral("--device is required");
  return {};
}

QString LineOptionsSynopsis() {
  return QStringLiteral(
      "--device PATH [--baud N] [--parity none|odd|even] [--data-bits 7|8] [--stop-bits 1|2]");
}

QString LineOptionsHelp() {
  return QStringLiteral(
#ifdef _WIN32
      "  --device PORT   the serial port, for example COM1\n"
#else
      "  --device PATH   the serial device, for example /dev/ttyUSB0\n"
#endif
      "  --baud N        baud rate (default 9600)\n"
      "  --parity P      none, odd or even (default none)\n"
      "  --data-bits N   7 or 8 (default 8)\n"
      "  --stop-bits N   1 or 2 (default 1)\n");
}

ProgressLine::ProgressLine() : terminal_(StandardErrorIsTerminal()) {}

void ProgressLine::Show(const QString& text) {
  text_ = text;
  if (!terminal_ || (shown_.isValid() && shown_.elapsed() < 100)) return;
  shown_.start();
  Write(text_, false);
}

void ProgressLine::Finish() {
  if (!text_.isEmpty()) Write(text_, true);
}

void ProgressLine::Write(const QString& text, bool last) {
  // On a terminal the line is rewritten from its start and the rest of the old one cleared.
  WriteText(StandardStream::Error, (terminal_ ? u'\r' + text + QStringLiteral("\x1b[K") : text) +
                                       (last ? QStringLiteral("\n") : QString()));
}

}  // namespace qlx
