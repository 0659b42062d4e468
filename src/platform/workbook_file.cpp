#include "platform/workbook_file.h"

#include "levelling/xlsx_writer.h"
#include "platform/output_file.h"

namespace qlx {

QString WriteWorkbookFile(const Workbook& book, const QString& path) {
  OutputFile output(path);
  if (!output.Open()) return output.Error();
  const std::string error = ExportXlsx(book, [&output](std::string_view piece) {
    return output.Write(piece.data(), static_cast<qint64>(piece.size()));
  });
  if (!error.empty()) return QString::fromStdString(error);
  if (output.Commit()) return QString();
  return output.Error();
}

}  // namespace qlx
