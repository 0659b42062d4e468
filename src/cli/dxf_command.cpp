#include "cli/dxf_command.h"

#include "cli/arguments.h"
#include "cli/cli_host.h"
#include "cli/exit_status.h"
#include "cli/point_input.h"
#include "platform/dxf_file.h"
#include "platform/work_text_io.h"

namespace qlx {

QString DxfUsage() {
  return QStringLiteral(
             "usage: qlx dxf [INPUT] [-o OUT.dxf] [--as KIND]\n"
             "Reads the points of INPUT (standard input when absent or -) and writes them as a\n"
             "DXF drawing to OUT.dxf (standard output when absent or -): points at (east, north,\n"
             "height) on the layer of their code or \"点\", names on \"点名\", heights on "
             "\"高程\".\n") +
         AsKindUsage();
}

int RunDxf(const QStringList& args) {
  const PointArgs parsed = ParsePointArgs(args, false);
  if (const auto status =
          EndOnHelpOrError(QStringLiteral("dxf"), parsed.help, parsed.error, DxfUsage())) {
    return *status;
  }
  int status = kSuccess;
  const auto reading = ReadInputPoints(parsed, QStringLiteral("dxf"), status);
  if (!reading) return status;
  const DxfFileResult written = WriteDxfFile(parsed.output, reading->points);
  if (!written.ok) {
    return CannotWrite(parsed.output, written.error);
  }
  if (written.unmappable > 0)
    PrintError(ToQString(UnmappableCharactersWarning(written.unmappable)));
  return kSuccess;
}

}  // namespace qlx
