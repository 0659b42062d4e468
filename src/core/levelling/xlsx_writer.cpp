#include "levelling/xlsx_writer.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <vector>

#include "portable/standard_error_capture.h"
#include "portable/temporary_file.h"
#include "worktext/utf8.h"

namespace qlx {

namespace {

constexpr int kMaxRows = 1'048'576;
constexpr std::size_t kMaxTextUnits = 32'767;  // the most characters a cell can hold

// Control characters may not stand in the file's XML either, and the library passes them on in
// rich texts and ends a text at a zero: they are written as the format escapes them, _x001B_.
std::string EscapeControlCharacters(std::string utf8) {
  if (std::none_of(utf8.begin(), utf8.end(), IsXmlControl)) return utf8;
  std::string escaped;
  escaped.reserve(utf8.size() + 16);
  for (const char c : utf8) {
    if (!IsXmlControl(c)) {
      escaped += c;
      continue;
    }
    constexpr char kHex[] = "0123456789ABCDEF";
    escaped += "_x00";
    escaped += kHex[c >> 4];
    escaped += kHex[c & 0xF];
    escaped += '_';
  }
  return escaped;
}

// A text as a cell can hold it: at most kMaxTextUnits units, in UTF-8.
std::string Utf8(TextView text) {
  if (text.size() > kMaxTextUnits) {
    text = text.substr(0, kMaxTextUnits);
    // Not half a character.
    if (text.back() >= 0xD800 && text.back() < 0xDC00) text.remove_suffix(1);
  }
  std::string utf8 = EncodeUtf8(text);
  // U+FFFE and U+FFFF may not stand in the file's XML: EF BF BE and EF BF BF become U+FFFD.
  for (auto at = utf8.find("\xEF\xBF"); at != std::string::npos;
       at = utf8.find("\xEF\xBF", at + 3)) {
    if (utf8[at + 2] == '\xBE' || utf8[at + 2] == '\xBF') utf8[at + 2] = '\xBD';
  }
  return EscapeControlCharacters(std::move(utf8));
}

// The library says so when it runs out of memory, and goes on: the book stops as it does when the
// model runs out. Its other complaints (more links than a sheet takes) leave the cell as it is.
void ThrowIfOutOfMemory(lxw_error error) {
  if (error == LXW_ERROR_MEMORY_MALLOC_FAILED) throw std::bad_alloc();
}

// By HorizontalAlignment and VerticalAlignment; bottom is the default.
constexpr lxw_format_alignments kHorizontal[] = {LXW_ALIGN_NONE, LXW_ALIGN_LEFT, LXW_ALIGN_CENTER,
                                                 LXW_ALIGN_RIGHT};
constexpr lxw_format_alignments kVertical[] = {LXW_ALIGN_NONE, LXW_ALIGN_VERTICAL_CENTER,
                                               LXW_ALIGN_VERTICAL_TOP};

}  // namespace

// Turns the model's formats into the library's, each once. The table grows while rows are
// settled.
class XlsxFormats {
 public:
  XlsxFormats(const FormatTable& table, lxw_workbook* workbook)
      : table_(table), workbook_(workbook) {}

  lxw_format* Cell(FormatId id) {
    if (cells_.size() <= id) cells_.resize(id + 1, nullptr);
    if (cells_[id] == nullptr) cells_[id] = Make(table_[id], 0);
    return cells_[id];
  }

  lxw_format* Run(FormatId id, std::uint8_t style) {
    lxw_format*& format = runs_[{id, style}];
    if (format == nullptr) format = Make(table_[id], style);
    return format;
  }

 private:
  lxw_format* Make(const CellFormat& from, std::uint8_t style) {
    lxw_format* format = workbook_add_format(workbook_);
    if (format == nullptr) throw std::bad_alloc();
    if (!from.fontName.empty()) format_set_font_name(format, Utf8(from.fontName).c_str());
    format_set_font_size(format, from.fontSize);
    if (style & kUnderline) format_set_underline(format, LXW_UNDERLINE_SINGLE);
    if (style & kSuperscript) format_set_font_script(format, LXW_FONT_SUPERSCRIPT);
    format_set_align(format, kHorizontal[static_cast<int>(from.horizontal)]);
    format_set_align(format, kVertical[static_cast<int>(from.vertical)]);
    if (from.wrap) format_set_text_wrap(format);
    if (from.shrinkToFit) format_set_shrink(format);
    if (from.red) format_set_font_color(format, LXW_COLOR_RED);
    if (!from.numberFormat.empty()) {
      format_set_num_format(format, Utf8(from.numberFormat).c_str());
    }
    if (from.hairlineEdges & kLeftEdge) format_set_left(format, LXW_BORDER_HAIR);
    if (from.hairlineEdges & kTopEdge) format_set_top(format, LXW_BORDER_HAIR);
    if (from.hairlineEdges & kRightEdge) format_set_right(format, LXW_BORDER_HAIR);
    if (from.hairlineEdges & kBottomEdge) format_set_bottom(format, LXW_BORDER_HAIR);
    return format;
  }

  const FormatTable& table_;
  lxw_workbook* workbook_;
  std::vector<lxw_format*> cells_;
  std::map<std::pair<FormatId, std::uint8_t>, lxw_format*> runs_;
};

namespace {

void WriteRichText(lxw_worksheet* out, lxw_row_t row, lxw_col_t col, const RichText& rich,
                   FormatId format, XlsxFormats& formats) {
  const std::vector<StyledRun> fragments = Fragments(rich);
  if (fragments.size() < 2) {
    // One style for the whole text is a style of the cell.
    const std::uint8_t style = fragments.empty() ? 0 : fragments[0].style;
    ThrowIfOutOfMemory(
        worksheet_write_string(out, row, col, Utf8(rich.text).c_str(), formats.Run(format, style)));
    return;
  }
  std::vector<std::string> texts;
  std::vector<lxw_rich_string_tuple> tuples;
  texts.reserve(fragments.size());
  tuples.reserve(fragments.size());
  const TextView whole = rich.text;
  for (const StyledRun& run : fragments) {
    texts.push_back(Utf8(whole.substr(static_cast<std::size_t>(run.start - 1),
                                      static_cast<std::size_t>(run.length))));
    tuples.push_back({formats.Run(format, run.style), texts.back().data()});
  }
  std::vector<lxw_rich_string_tuple*> pointers;
  for (auto& tuple : tuples) pointers.push_back(&tuple);
  pointers.push_back(nullptr);
  ThrowIfOutOfMemory(
      worksheet_write_rich_string(out, row, col, pointers.data(), formats.Cell(format)));
}

// Rows first to last, each whole with its merged areas and links: the library writes a row out
// once a later one starts and holds no more than that. Links are few: the list of "检查".
void WriteRows(const Sheet& sheet, int first, int last, lxw_worksheet* out, XlsxFormats& formats) {
  for (const CellRange& merge : sheet.Merges(first, last)) {
    ThrowIfOutOfMemory(worksheet_merge_range(
        out, static_cast<lxw_row_t>(merge.firstRow - 1), static_cast<lxw_col_t>(merge.firstColumn),
        static_cast<lxw_row_t>(merge.lastRow - 1), static_cast<lxw_col_t>(merge.lastColumn), "",
        nullptr));
  }
  std::vector<const Sheet::Link*> links;
  for (const Sheet::Link& link : sheet.Links()) {
    if (link.cell.row >= first && link.cell.row <= last) links.push_back(&link);
  }
  std::ranges::stable_sort(links, {}, [](const Sheet::Link* link) { return link->cell.row; });
  auto link = links.begin();
  for (int r = first; r <= last; ++r) {
    const auto row = static_cast<lxw_row_t>(r - 1);
    for (int c = 0; c < kSheetColumns; ++c) {
      const auto col = static_cast<lxw_col_t>(c);
      const FormatId format = sheet.FormatAt({r, c});
      const CellValue& value = sheet.Value({r, c});
      if (const double* number = std::get_if<double>(&value)) {
        ThrowIfOutOfMemory(worksheet_write_number(out, row, col, *number, formats.Cell(format)));
      } else if (const Text* text = std::get_if<Text>(&value)) {
        ThrowIfOutOfMemory(
            worksheet_write_string(out, row, col, Utf8(*text).c_str(), formats.Cell(format)));
      } else if (const auto* rich = std::get_if<std::shared_ptr<const RichText>>(&value)) {
        WriteRichText(out, row, col, **rich, format, formats);
      } else if (format != sheet.ColumnFormat(c)) {
        ThrowIfOutOfMemory(worksheet_write_blank(out, row, col, formats.Cell(format)));
      }
    }
    for (; link != links.end() && (*link)->cell.row == r; ++link) {
      const CellAddress cell = (*link)->cell;
      const Text* shown = std::get_if<Text>(&sheet.Value(cell));
      ThrowIfOutOfMemory(worksheet_write_url_opt(
          out, row, static_cast<lxw_col_t>(cell.column),
          ("internal:" + Utf8((*link)->location)).c_str(), formats.Cell(sheet.FormatAt(cell)),
          shown != nullptr ? Utf8(*shown).c_str() : nullptr, nullptr));
    }
  }
}

void WritePageSetup(const PageSetup& page, lxw_worksheet* out) {
  constexpr double kPointsPerInch = 72;
  if (page.printTitleFirstRow > 0) {
    worksheet_repeat_rows(out, static_cast<lxw_row_t>(page.printTitleFirstRow - 1),
                          static_cast<lxw_row_t>(page.printTitleLastRow - 1));
  }
  lxw_header_footer_options header = {};
  header.margin = page.headerMargin / kPointsPerInch;
  worksheet_set_header_opt(out, "", &header);
  lxw_header_footer_options footer = {};
  footer.margin = page.footerMargin / kPointsPerInch;
  const std::string text = page.rightFooter.empty() ? "" : "&R" + Utf8(page.rightFooter);
  worksheet_set_footer_opt(out, text.c_str(), &footer);
  worksheet_set_margins(out, page.leftMargin / kPointsPerInch, page.rightMargin / kPointsPerInch,
                        page.topMargin / kPointsPerInch, page.bottomMargin / kPointsPerInch);
  if (page.centerHorizontally) worksheet_center_horizontally(out);
  if (page.firstPageNumber > 0) {
    worksheet_set_start_page(out, static_cast<uint16_t>(page.firstPageNumber));
  }
  if (page.paperSize > 0) worksheet_set_paper(out, static_cast<uint8_t>(page.paperSize));
  // A break goes above its row; the list ends with 0. Pages past the most a sheet can hold break
  // where the page is full.
  std::vector<lxw_row_t> breaks;
  for (int row : page.pageBreaks) {
    if (breaks.size() < LXW_BREAKS_MAX) breaks.push_back(static_cast<lxw_row_t>(row - 1));
  }
  breaks.push_back(0);
  if (breaks.size() > 1) worksheet_set_h_pagebreaks(out, breaks.data());
}

void StartSheet(const Sheet& sheet, lxw_worksheet* out, XlsxFormats& formats) {
  worksheet_set_default_row(out, sheet.RowHeight(), LXW_FALSE);
  for (int c = 0; c < kSheetColumns; ++c) {
    const auto col = static_cast<lxw_col_t>(c);
    worksheet_set_column(out, col, col, sheet.ColumnWidth(c), formats.Cell(sheet.ColumnFormat(c)));
  }
}

std::string TooManyRows(const Sheet& sheet, int rows) {
  return "the sheet " + Utf8(sheet.name()) + " would need " + std::to_string(rows) +
         " rows, more than the " + std::to_string(kMaxRows) + " a worksheet can hold";
}

// Why the library could not finish the file. Its own words name our temporary file; the system's
// reason it gives (a full disk) is told with the folder instead.
std::string CloseError(lxw_error error, const std::string& diagnostics, const std::string& folder) {
  constexpr std::string_view kSystem = "System error = ";
  const auto at = diagnostics.find(kSystem);
  if (at == std::string::npos) return lxw_strerror(error);
  const auto from = at + kSystem.size();
  const auto end = diagnostics.find_first_of("\r\n", from);
  return diagnostics.substr(from, end == std::string::npos ? end : end - from) +
         " (in the temporary folder " + folder + ")";
}

// False when the file could not be read to its end.
bool HandOver(const std::filesystem::path& path, const XlsxPieceTaker& take) {
  std::ifstream in(path, std::ios::binary);
  std::string piece(1 << 20, '\0');
  while (in) {
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    const auto read = static_cast<std::size_t>(in.gcount());
    if (read > 0 && !take(std::string_view(piece).substr(0, read))) return true;
  }
  return in.eof();
}

}  // namespace

XlsxBookWriter::XlsxBookWriter() = default;

XlsxBookWriter::~XlsxBookWriter() {
  if (workbook_ == nullptr) return;
  // A book given up half-way: the library does not close the sheets' files when it frees them.
  for (const Output& output : sheets_) {
    if (output.worksheet->optimize_tmpfile != nullptr)
      std::fclose(output.worksheet->optimize_tmpfile);
  }
  lxw_workbook_free(workbook_);
}

void XlsxBookWriter::Open(const Workbook& book) {
  file_ = std::make_unique<TemporaryFile>("book.xlsx");
  if (!file_->error().empty()) {
    error_ = "cannot make a temporary file: " + file_->error();
    return;
  }
  // In constant memory the library keeps a row at a time and writes each sheet's rows into a
  // temporary file (unlinked) in the temporary folder. Texts then stand in their cells instead of
  // in a table of shared strings, which the format allows as well. The library opens files with
  // fopen, in the narrow encoding of the platform.
  folder_ = file_->folder().string();
  lxw_workbook_options options = {};
  options.constant_memory = LXW_TRUE;
  options.tmpdir = folder_.data();
  diagnostics_ = std::make_unique<StandardErrorCapture>();
  workbook_ = workbook_new_opt(file_->path().string().c_str(), &options);
  if (workbook_ == nullptr) {
    error_ = "out of memory";
    return;
  }
  formats_ = std::make_unique<XlsxFormats>(book.formats(), workbook_);
  for (int i = 0; i < book.SheetCount(); ++i) {
    const Sheet& sheet = book.sheet(i);
    lxw_worksheet* out = workbook_add_worksheet(workbook_, Utf8(sheet.name()).c_str());
    if (out == nullptr) {
      error_ = "cannot add the sheet " + Utf8(sheet.name());
      return;
    }
    StartSheet(sheet, out, *formats_);
    if (i == book.ActiveSheet()) worksheet_activate(out);
    sheets_.push_back({&sheet, out, 0});
  }
}

XlsxBookWriter::Output* XlsxBookWriter::Find(const Sheet& sheet) {
  for (Output& output : sheets_) {
    if (output.sheet == &sheet) return &output;
  }
  return nullptr;
}

void XlsxBookWriter::Write(Output& output, int lastRow) {
  if (lastRow <= output.written) return;
  if (lastRow > kMaxRows) {
    // The rest is still read, for the count the message gives, but not written.
    if (overflow_ == nullptr) overflow_ = output.sheet;
    output.written = lastRow;
    return;
  }
  if (error_.empty() && overflow_ == nullptr) {
    WriteRows(*output.sheet, output.written + 1, lastRow, output.worksheet, *formats_);
  }
  output.written = lastRow;
}

void XlsxBookWriter::Settle(Sheet& sheet, int lastRow) {
  if (Output* output = Find(sheet)) Write(*output, lastRow);
  // Even when the file has already failed: the book must not grow in memory meanwhile.
  sheet.DropRowsThrough(lastRow);
}

std::string XlsxBookWriter::Finish(const Workbook& book, const XlsxPieceTaker& take) {
  if (!error_.empty()) return error_;
  for (int i = 0; i < book.SheetCount(); ++i)
    sheets_[static_cast<std::size_t>(i)].sheet = &book.sheet(i);
  for (Output& output : sheets_) Write(output, output.sheet->StoredRows());
  if (overflow_ != nullptr) return TooManyRows(*overflow_, overflow_->StoredRows());
  for (Output& output : sheets_) WritePageSetup(output.sheet->pageSetup(), output.worksheet);
  const lxw_error closed = workbook_close(workbook_);
  workbook_ = nullptr;
  if (closed != LXW_NO_ERROR) return CloseError(closed, diagnostics_->Release(), folder_);
  diagnostics_.reset();
  if (!HandOver(file_->path(), take)) return "the temporary file could not be read back";
  return {};
}

std::string ExportXlsx(const Workbook& book, const XlsxPieceTaker& take) {
  XlsxBookWriter writer;
  writer.Open(book);
  return writer.Finish(book, take);
}

}  // namespace qlx
