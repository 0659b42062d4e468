#include "cli/plot_command.h"

#include "cli/arguments.h"
#include "cli/cli_host.h"
#include "cli/exit_status.h"
#include "cli/point_input.h"
#include "plan/plan_file.h"

namespace qlx {

QString PlotUsage() {
  return QStringLiteral(
             "usage: qlx plot [INPUT] -o OUT.png|svg|pdf [--size WxH] [--heights] [--as KIND]\n"
             "Draws the points of INPUT (standard input when absent or -) as a plan, north up,\n"
             "fitted to WxH pixels (default 1200x900), with names, scale bar and north arrow;\n"
             "--heights adds each point's height under its name.\n") +
         AsKindUsage();
}

int RunPlot(const QStringList& args) {
  PointArgs parsed = ParsePointArgs(args, true);
  if (!parsed.help && parsed.error.isEmpty() && !PlanFormatOf(parsed.output)) {
    parsed.error = QStringLiteral("-o OUT must end in .png, .svg or .pdf");
  }
  if (const auto status =
          EndOnHelpOrError(QStringLiteral("plot"), parsed.help, parsed.error, PlotUsage())) {
    return *status;
  }
  int status = kSuccess;
  auto reading = ReadInputPoints(parsed, QStringLiteral("plot"), status);
  if (!reading) return status;
  const PlanPoints points(std::move(reading->points));
  PlanStyle style;
  style.heights = parsed.heights;
  PlanViewport viewport;
  viewport.SetSize(parsed.size);
  FitPlan(viewport, points, style);
  const PlanFileResult written = WritePlanFile(parsed.output, points, viewport, style);
  if (!written.ok) {
    return CannotWrite(parsed.output, written.error);
  }
  return kSuccess;
}

}  // namespace qlx
