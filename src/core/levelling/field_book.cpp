#include "levelling/field_book.h"

#include "levelling/check_sheet.h"
#include "levelling/sheet_layout.h"
#include "levelling/station_model.h"

namespace qlx {

namespace {

// Column K of a station block may name the limits it exceeds; only "中间点" sets the others apart.
bool IsStationBlock(const Sheet& summary, int row) { return !IsIntermediateBlock(summary, row); }

// A sheet of the summary's run header and the blocks that `wanted` picks, one after another.
void FillExtractSheet(Workbook& book, const Sheet& summary, int BlockRow, Text name,
                      bool (*wanted)(const Sheet&, int)) {
  Sheet& sheet = book.AddSheet(std::move(name));
  FormatSheet(sheet);
  sheet.CopyFrom(summary, Cells("A1:K3"), 1);
  int PageNo = 1;
  int j = kFirstBlockRow;
  for (int i = kFirstBlockRow; i <= BlockRow - kBlockRows; i += kBlockRows) {
    if (!wanted(summary, i)) continue;
    sheet.CopyFrom(summary, {i, 0, i + kBlockRows - 1, kSheetColumns - 1}, j);
    CoverRow(sheet, j, PageNo);
    j += kBlockRows;
  }
}

}  // namespace

CheckedFieldBook FillFieldBook(TextView text, const FieldBookOptions& options) {
  Workbook book;
  Sheet& cWorksheet = book.AddSheet(u"汇总");
  FormatSheet(cWorksheet);

  LevelRecordReader records(text);
  records.SkipTitle();
  LevelHeader header = ReadHeader(records.Next());
  WriteRunHeader(cWorksheet, header.start);
  std::vector<SectionStart> starts{{kFirstBlockRow, Text(header.startPoint)}};

  StationModel stations(cWorksheet);
  stations.SetMeasureMode(header.MeasureMode);
  while (!records.AtEnd()) {
    const LevelRecord record = records.Next();
    std::optional<IntermediateSight> sight;
    if (record.Kname == u"c") {
      header = ReadHeader(record);
      stations.SetMeasureMode(header.MeasureMode);
      WriteRunHeader(cWorksheet, header.start);
      starts.push_back({stations.BlockRow(), Text(header.startPoint)});
    } else if (TakeSighting(record, stations.held())) {
      stations.CountSighting();
    } else if (record.Kname == u"k") {
      sight = ReadIntermediateSight(record);
    }
    stations.ApplyRules(record.Kname, sight ? &*sight : nullptr);
    if (record.Kname == u"w") WriteEndTime(cWorksheet, header.start, ReadEndTime(record));
  }

  BookCheck check;
  check.limits = options.limits;
  check.pages = SumPages(cWorksheet, stations.BlockRow());
  check.sections = FindSections(cWorksheet, stations.BlockRow(), starts, options.benchmarks);
  // Before the extracts, which copy the marks.
  if (options.limits) {
    check.exceeded = CheckLimits(cWorksheet, stations.BlockRow(), check.sections, *options.limits);
  }

  FillExtractSheet(book, cWorksheet, stations.BlockRow(), u"中间点", IsIntermediateBlock);
  FillExtractSheet(book, cWorksheet, stations.BlockRow(), u"控制点", IsStationBlock);
  std::vector<Exceedance> exceeded = WriteCheckSheet(book.AppendSheet(u"检查"), check);
  return {std::move(book), options.limits.has_value(), std::move(exceeded)};
}

Text CompletionMessage(const CheckedFieldBook& checked) {
  Text message = u"手簿填充完成！";
  if (checked.limitsTested) {
    message += u"超限 ";
    AppendInt(message, static_cast<long long>(checked.exceeded.size()));
    message += u" 项";
  }
  return message;
}

Workbook FillFieldBook(TextView text) { return FillFieldBook(text, {}).book; }

}  // namespace qlx
