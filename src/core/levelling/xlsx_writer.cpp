#include "levelling/xlsx_writer.h"

#include <algorithm>

#include "levelling/deflated_part.h"
#include "levelling/xlsx_parts.h"
#include "levelling/zip_archive.h"
#include "worktext/utf8.h"

namespace qlx {

namespace {

constexpr int kMaxRows = 1'048'576;

std::string TooManyRows(const Sheet& sheet, int rows) {
  return "the sheet " + EncodeUtf8(sheet.name()) + " would need " + std::to_string(rows) +
         " rows, more than the " + std::to_string(kMaxRows) + " a worksheet can hold";
}

std::string SheetPartName(std::size_t index) {
  return "xl/worksheets/sheet" + std::to_string(index + 1) + ".xml";
}

}  // namespace

XlsxBookWriter::XlsxBookWriter() = default;
XlsxBookWriter::~XlsxBookWriter() = default;

void XlsxBookWriter::Open(const Workbook& book) {
  for (int i = 0; i < book.SheetCount(); ++i) {
    Output& output = sheets_.emplace_back();
    output.sheet = &book.sheet(i);
    output.cells = std::make_unique<DeflatedPart>();
    output.merges = std::make_unique<DeflatedPart>();
    output.active = i == book.ActiveSheet();
  }
}

XlsxBookWriter::Output* XlsxBookWriter::Find(const Sheet& sheet) {
  for (Output& output : sheets_) {
    if (output.sheet == &sheet) return &output;
  }
  return nullptr;
}

void XlsxBookWriter::Write(Output& output, int lastRow) {
  if (!output.started) {
    // Its columns and row height as they are when its first rows are final: a sheet may be laid
    // out after the book has been opened.
    output.cells->Write(xlsx::SheetStart(*output.sheet, output.active));
    output.started = true;
  }
  if (lastRow <= output.written) return;
  if (lastRow > kMaxRows && overflow_ == nullptr) overflow_ = output.sheet;
  // A few hundred rows at a time, so that the XML of a long sheet is never held whole.
  constexpr int kRowsAtATime = 256;
  for (int first = output.written + 1; overflow_ == nullptr && first <= lastRow;
       first += kRowsAtATime) {
    const int last = std::min(lastRow, first + kRowsAtATime - 1);
    buffer_.clear();
    xlsx::AppendRows(buffer_, *output.sheet, first, last);
    output.cells->Write(buffer_);
    buffer_.clear();
    xlsx::AppendMerges(buffer_, *output.sheet, first, last);
    if (!buffer_.empty() && !output.anyMerge) {
      output.merges->Write(xlsx::MergesStart());
      output.anyMerge = true;
    }
    output.merges->Write(buffer_);
  }
  output.written = lastRow;
}

void XlsxBookWriter::Settle(Sheet& sheet, int lastRow) {
  if (Output* output = Find(sheet)) Write(*output, lastRow);
  sheet.DropRowsThrough(lastRow);
}

std::string XlsxBookWriter::PartError() const {
  for (const Output& output : sheets_) {
    for (const DeflatedPart* part : {output.cells.get(), output.merges.get()}) {
      if (std::string error = part->Error(); !error.empty()) return error;
    }
  }
  return {};
}

std::string XlsxBookWriter::Finish(const Workbook& book, const XlsxPieceTaker& take) {
  for (std::size_t i = 0; i < sheets_.size(); ++i) {
    Output& output = sheets_[i];
    output.sheet = &book.sheet(static_cast<int>(i));
    Write(output, output.sheet->StoredRows());
  }
  if (overflow_ != nullptr) return TooManyRows(*overflow_, overflow_->StoredRows());
  for (Output& output : sheets_) {
    output.cells->Write(xlsx::SheetDataEnd());
    output.cells->End(false);
    if (output.anyMerge) output.merges->Write(xlsx::MergesEnd());
    output.merges->Write(xlsx::SheetEnd(*output.sheet));
    output.merges->End(true);
  }
  if (std::string error = PartError(); !error.empty()) return error;

  const int count = book.SheetCount();
  ZipArchive archive(take);
  archive.AddStored("[Content_Types].xml", xlsx::ContentTypes(count));
  archive.AddStored("_rels/.rels", xlsx::PackageRelationships());
  archive.AddStored("xl/workbook.xml", xlsx::WorkbookXml(book));
  archive.AddStored("xl/_rels/workbook.xml.rels", xlsx::WorkbookRelationships(count));
  archive.AddStored("xl/styles.xml", xlsx::StylesXml(book.formats()));
  for (std::size_t i = 0; i < sheets_.size(); ++i) {
    archive.AddDeflated(SheetPartName(i), {sheets_[i].cells.get(), sheets_[i].merges.get()});
  }
  archive.Finish();
  return archive.error();
}

std::string ExportXlsx(const Workbook& book, const XlsxPieceTaker& take) {
  XlsxBookWriter writer;
  writer.Open(book);
  return writer.Finish(book, take);
}

}  // namespace qlx
