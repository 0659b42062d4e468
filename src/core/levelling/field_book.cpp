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

// The run from the first section's start to the last one's end, adjusted when both heights are
// known; otherwise "检查" says what is missing.
void AdjustKnownRun(const std::vector<RunLeg>& legs, const FieldBookOptions& options,
                    BookCheck& check) {
  if (check.sections.empty()) {
    check.noAdjustment = u"无测站，未计算闭合差";
    return;
  }
  check.runStart = check.sections.front().start;
  check.runEnd = check.sections.back().end;
  const double k = options.limits ? options.limits->limits.closureFactor : 0;
  if (options.endHeights) {
    check.adjustment = AdjustRun(options.endHeights->first, options.endHeights->second, legs,
                                 options.correctionWeight, k);
    return;
  }
  if (options.knownHeights.empty()) {
    check.noAdjustment = u"未给出已知高程，未计算闭合差和高程配赋";
    return;
  }
  const auto start = options.knownHeights.find(check.runStart);
  const auto end = options.knownHeights.find(check.runEnd);
  if (start == options.knownHeights.end() || end == options.knownHeights.end()) {
    Text missing;
    const auto name = [&missing](std::u16string_view which, const Text& point) {
      if (!missing.empty()) missing += u"、";
      missing += which;
      missing += u"“";
      missing += point;
      missing += u"”";
    };
    if (start == options.knownHeights.end()) name(u"起点", check.runStart);
    if (end == options.knownHeights.end()) name(u"终点", check.runEnd);
    missing += u"的高程未知，未计算闭合差和高程配赋";
    check.noAdjustment = std::move(missing);
    return;
  }
  check.adjustment = AdjustRun(start->second, end->second, legs, options.correctionWeight, k);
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

  std::set<Text> sectionEnds = options.benchmarks;
  for (const SectionStart& start : starts) {
    if (!start.name.empty()) sectionEnds.insert(start.name);
  }
  RunCheck run(std::move(sectionEnds), options.limits);
  for (SectionStart& start : starts) run.Start(std::move(start));
  // Before the extracts, which copy the marks.
  for (int r = kFirstBlockRow; r < stations.BlockRow(); r += kBlockRows) run.Block(cWorksheet, r);
  run.Finish(stations.BlockRow());
  BookCheck check;
  check.limits = options.limits;
  check.pages = run.pages();
  check.sections = run.sections();
  check.exceeded = run.exceeded();
  AdjustKnownRun(run.legs(), options, check);

  FillExtractSheet(book, cWorksheet, stations.BlockRow(), u"中间点", IsIntermediateBlock);
  FillExtractSheet(book, cWorksheet, stations.BlockRow(), u"控制点", IsStationBlock);
  std::vector<Exceedance> exceeded = WriteCheckSheet(book.AppendSheet(u"检查"), check);
  return {std::move(book), options.limits.has_value(), std::move(exceeded), check.adjustment};
}

Text CompletionMessage(const CheckedFieldBook& checked) {
  Text message = u"手簿填充完成！";
  if (checked.limitsTested) {
    message += u"超限 ";
    AppendInt(message, static_cast<long long>(checked.exceeded.size()));
    message += u" 项";
  }
  if (checked.adjustment) {
    message += checked.limitsTested ? u"；闭合差 " : u"闭合差 ";
    message += SignedMillimetres(checked.adjustment->misclosure);
    if (checked.limitsTested) {
      message += u"（限差 ±";
      message += FormatFixed(checked.adjustment->allowed * 1000, 1);
      message += u" mm）";
    }
  }
  return message;
}

Workbook FillFieldBook(TextView text) { return FillFieldBook(text, {}).book; }

}  // namespace qlx
