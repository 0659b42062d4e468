#include "levelling/field_book.h"

#include "levelling/sheet_layout.h"
#include "levelling/station_model.h"

namespace qlx {

namespace {

constexpr int kRemarkColumn = 10;  // K
constexpr std::u16string_view kIntermediateMark = u"中间点";

bool IsIntermediateBlock(const Sheet& summary, int row) {
  const Text* remark = std::get_if<Text>(&summary.Value({row, kRemarkColumn}));
  return remark != nullptr && *remark == kIntermediateMark;
}

bool IsStationBlock(const Sheet& summary, int row) {
  return std::holds_alternative<std::monostate>(summary.Value({row, kRemarkColumn}));
}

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

Workbook FillFieldBook(TextView text) {
  Workbook book;
  Sheet& cWorksheet = book.AddSheet(u"汇总");
  FormatSheet(cWorksheet);

  LevelRecordReader records(text);
  records.SkipTitle();
  LevelHeader header = ReadHeader(records.Next());
  WriteRunHeader(cWorksheet, header.start);

  StationModel stations(cWorksheet);
  stations.SetMeasureMode(header.MeasureMode);
  while (!records.AtEnd()) {
    const LevelRecord record = records.Next();
    std::optional<IntermediateSight> sight;
    if (record.Kname == u"c") {
      header = ReadHeader(record);
      stations.SetMeasureMode(header.MeasureMode);
      WriteRunHeader(cWorksheet, header.start);
    } else if (TakeSighting(record, stations.held())) {
      stations.CountSighting();
    } else if (record.Kname == u"k") {
      sight = ReadIntermediateSight(record);
    }
    stations.ApplyRules(record.Kname, sight ? &*sight : nullptr);
    if (record.Kname == u"w") WriteEndTime(cWorksheet, header.start, ReadEndTime(record));
  }

  FillExtractSheet(book, cWorksheet, stations.BlockRow(), u"中间点", IsIntermediateBlock);
  FillExtractSheet(book, cWorksheet, stations.BlockRow(), u"控制点", IsStationBlock);
  return book;
}

}  // namespace qlx
