#include "platform/workbook_file.h"

#include "levelling/xlsx_writer.h"
#include "platform/output_file.h"

namespace qlx {

QString WriteWorkbookFile(const Workbook& book, const QString& path) {
  const XlsxFile file = ExportXlsx(book);
  if (!file.error.empty()) return QString::fromStdString(file.error);
  OutputFile output(path);
  if (output.Open() && output.Write(file.bytes.data(), static_cast<qint64>(file.bytes.size())) &&
      output.Commit()) {
    return QString();
  }
  return output.Error();
}

}  // namespace qlx
