#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "levelling/settled_rows.h"
#include "levelling/workbook.h"

struct lxw_workbook;
struct lxw_worksheet;

namespace qlx {

// Takes the next piece of the file; false when it could not, which stops the export (the taker
// knows why).
using XlsxPieceTaker = std::function<bool(std::string_view piece)>;

class XlsxFormats;
class TemporaryFile;
class StandardErrorCapture;

// Makes a workbook's .xlsx file in a temporary file as the rows of its sheets become final, in
// the library's constant-memory mode, and hands it on once it is done.
class XlsxBookWriter final : public SettledRows {
 public:
  XlsxBookWriter();
  ~XlsxBookWriter() override;
  XlsxBookWriter(const XlsxBookWriter&) = delete;
  XlsxBookWriter& operator=(const XlsxBookWriter&) = delete;

  void Open(const Workbook& book) override;
  // A sheet past the row limit is still followed to its end, for the count, but not written.
  void Settle(Sheet& sheet, int lastRow) override;

  // Writes the rows of the book's sheets not yet settled, finishes the file and hands its bytes to
  // `take` in pieces. `book` is the one opened, or where it has moved. Returns why no file could
  // be made; empty when it was made, whether or not `take` took it all.
  std::string Finish(const Workbook& book, const XlsxPieceTaker& take);

 private:
  struct Output {
    const Sheet* sheet;
    lxw_worksheet* worksheet;
    int written;  // rows up to this one are written
  };
  Output* Find(const Sheet& sheet);
  void Write(Output& output, int lastRow);

  std::unique_ptr<TemporaryFile> file_;
  std::string folder_;
  std::unique_ptr<StandardErrorCapture> diagnostics_;
  lxw_workbook* workbook_ = nullptr;
  std::unique_ptr<XlsxFormats> formats_;
  std::vector<Output> sheets_;
  const Sheet* overflow_ = nullptr;  // the first sheet past the row limit
  std::string error_;
};

// Makes the workbook's .xlsx file in a temporary file and hands its bytes to `take` in pieces, so
// that a large book is never held whole. Returns why no file could be made; empty when it was
// made, whether or not `take` took it all.
std::string ExportXlsx(const Workbook& book, const XlsxPieceTaker& take);

}  // namespace qlx
