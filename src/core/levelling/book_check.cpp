#include "levelling/book_check.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "compute/rounding.h"
#include "levelling/sheet_layout.h"

namespace qlx {

namespace {

constexpr int kA = 0, kB = 1, kD = 3, kG = 6, kH = 7, kI = 8, kJ = 9, kK = 10;
constexpr std::u16string_view kIntermediateMark = u"中间点";
constexpr std::u16string_view kSummaryName = u"汇总";
constexpr int kDistanceDecimals = 3;
constexpr int kReadingDecimals = 5;
constexpr int kMillimetreDecimals = 2;  // a difference of readings of 0.00001 m is 0.01 mm

double NumberAt(const Sheet& sheet, int row, int column) {
  const double* number = std::get_if<double>(&sheet.Value({row, column}));
  return number != nullptr ? *number : 0;
}

bool IsBlank(const Sheet& sheet, int row, int column) {
  return std::holds_alternative<std::monostate>(sheet.Value({row, column}));
}

Text TextAt(const Sheet& sheet, CellAddress cell) {
  const Text* text = std::get_if<Text>(&sheet.Value(cell));
  return text != nullptr ? *text : Text();
}

// A limit as the book shows it: the figure with no trailing zeros.
Text Figure(double value) {
  Text text = FormatFixed(value, 3);
  while (text.back() == u'0') text.pop_back();
  if (text.back() == u'.') text.pop_back();
  return text;
}

Text Bound(std::u16string_view relation, double limit, std::u16string_view unit) {
  return Text(relation) + Figure(limit) + Text(unit);
}

// Compared as the book shows the value, so that what reads as the limit passes.
bool Above(double value, int decimals, double limit) {
  constexpr double kSlack = 1e-9;
  return RoundHalfEven(value, decimals) > limit + kSlack;
}

bool Below(double value, int decimals, double limit) {
  constexpr double kSlack = 1e-9;
  return RoundHalfEven(value, decimals) < limit - kSlack;
}

// The checks of one block, gathered so that its column K names each limit once.
class BlockCheck {
 public:
  BlockCheck(Sheet& summary, int row, std::vector<Exceedance>& exceeded)
      : summary_(summary), row_(row), exceeded_(exceeded) {}

  void Range(CellAddress cell, LimitKind kind, int decimals, std::optional<double> least,
             std::optional<double> most, std::u16string_view unit) {
    if (IsBlank(summary_, cell.row, cell.column)) return;
    const double value = NumberAt(summary_, cell.row, cell.column);
    if (most && Above(value, decimals, *most)) {
      Mark(cell, kind, value, Bound(u"≤", *most, unit));
    } else if (least && Below(value, decimals, *least)) {
      Mark(cell, kind, value, Bound(u"≥", *least, unit));
    }
  }

  void Magnitude(CellAddress cell, LimitKind kind, double value, int decimals, double most,
                 std::u16string_view unit) {
    if (Above(std::fabs(value), decimals, most)) Mark(cell, kind, value, Bound(u"≤", most, unit));
  }

  // "超限" and the short names after what column K holds, red.
  void WriteRemark() {
    if (kinds_.empty()) return;
    const CellAddress remark{row_, kK};
    Text text = TextAt(summary_, remark);
    if (!text.empty()) text += u' ';
    text += u"超限";
    for (std::size_t i = 0; i < kinds_.size(); ++i) {
      text += i == 0 ? u' ' : u'、';
      text += ShortName(kinds_[i]);
    }
    // The whole height of the block, wrapped: a spreadsheet prints a text that runs over the
    // column's edge on a page of its own.
    const CellRange column{row_, kK, row_ + kBlockRows - 1, kK};
    summary_.Merge(column);
    summary_.SetText(remark, text);
    summary_.SetRedText(column);
    summary_.SetWrapText(column, true);
  }

 private:
  void Mark(CellAddress cell, LimitKind kind, double value, Text limit) {
    summary_.SetRedText({cell.row, cell.column, cell.row, cell.column});
    exceeded_.push_back({Text(kSummaryName), cell, kind, value, std::move(limit)});
    if (std::find(kinds_.begin(), kinds_.end(), kind) == kinds_.end()) kinds_.push_back(kind);
  }

  Sheet& summary_;
  int row_;
  std::vector<Exceedance>& exceeded_;
  std::vector<LimitKind> kinds_;
};

}  // namespace

bool IsIntermediateBlock(const Sheet& summary, int row) {
  return TextAt(summary, {row, kK}).starts_with(kIntermediateMark);
}

std::vector<PageSums> SumPages(const Sheet& summary, int BlockRow) {
  const int lastBlock = std::max(BlockRow - kBlockRows, kFirstBlockRow);
  std::vector<PageSums> pages((lastBlock - kFirstBlockRow) / kPageRows + 1);
  // What rounding each mean to 0.01 mm took off or added, page by page.
  std::vector<double> rounding(pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i) pages[i].page = static_cast<int>(i) + 1;
  for (int r = kFirstBlockRow; r < BlockRow; r += kBlockRows) {
    if (IsIntermediateBlock(summary, r)) continue;
    const auto index = static_cast<std::size_t>((r - kFirstBlockRow) / kPageRows);
    PageSums& page = pages[index];
    page.backDistance += NumberAt(summary, r + 2, kB);
    page.foreDistance += NumberAt(summary, r + 2, kD);
    page.readingDifference += NumberAt(summary, r, kG) + NumberAt(summary, r, kH) -
                              NumberAt(summary, r + 1, kG) - NumberAt(summary, r + 1, kH);
    const double mean = NumberAt(summary, r + 2, kJ);
    page.meanSum += mean;
    rounding[index] +=
        std::fabs(mean - (NumberAt(summary, r + 2, kG) + NumberAt(summary, r + 2, kH)) / 2);
  }
  // To 0.01 mm, or to what the rounding of the means may add up to where that is more.
  constexpr double kAgreement = 0.00001;
  constexpr double kSlack = 1e-9;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const double allowed = std::max(kAgreement, rounding[i]) + kSlack;
    pages[i].agrees = std::fabs(pages[i].readingDifference / 2 - pages[i].meanSum) <= allowed;
  }
  return pages;
}

std::vector<Section> FindSections(const Sheet& summary, int BlockRow,
                                  const std::vector<SectionStart>& starts,
                                  const std::set<Text>& benchmarks) {
  std::set<Text> named = benchmarks;
  for (const SectionStart& start : starts) {
    if (!start.name.empty()) named.insert(start.name);
  }
  std::vector<Section> sections;
  Section open;
  double accumulated = 0;
  const auto close = [&](Text end) {
    open.end = std::move(end);
    Text next = open.end;
    sections.push_back(std::move(open));
    open = Section{};
    open.start = std::move(next);
    accumulated = 0;
  };
  auto start = starts.begin();
  for (int r = kFirstBlockRow; r < BlockRow; r += kBlockRows) {
    for (; start != starts.end() && start->row <= r; ++start) {
      if (start->name.empty() || start->name == open.start) continue;
      if (!open.stationRows.empty()) close(TextAt(summary, {open.stationRows.back(), kA}));
      open.start = start->name;
    }
    if (IsIntermediateBlock(summary, r)) continue;
    open.stationRows.push_back(r);
    open.length += NumberAt(summary, r + 2, kB) + NumberAt(summary, r + 2, kD);
    open.heightDifference += NumberAt(summary, r + 2, kJ);
    accumulated += NumberAt(summary, r + 3, kB);
    open.maxAccumulated = std::max(open.maxAccumulated, std::fabs(accumulated));
    const Text fore = TextAt(summary, {r, kA});
    if (named.contains(fore)) close(fore);
  }
  if (!open.stationRows.empty()) close(TextAt(summary, {open.stationRows.back(), kA}));
  return sections;
}

std::vector<RunLeg> RunLegs(const Sheet& summary, const std::vector<Section>& sections) {
  std::vector<RunLeg> legs;
  for (const Section& section : sections) {
    for (const int r : section.stationRows) {
      legs.push_back({TextAt(summary, {r, kA}),
                      NumberAt(summary, r + 2, kB) + NumberAt(summary, r + 2, kD),
                      NumberAt(summary, r + 2, kJ)});
    }
  }
  return legs;
}

std::vector<Exceedance> CheckLimits(Sheet& summary, int BlockRow,
                                    const std::vector<Section>& sections,
                                    const ClassLimits& limits) {
  const LevellingLimits& l = limits.limits;
  // The accumulated difference of each station block within its section.
  std::map<int, double> accumulatedAt;
  for (const Section& section : sections) {
    double sum = 0;
    for (int r : section.stationRows) accumulatedAt[r] = sum += NumberAt(summary, r + 3, kB);
  }
  std::vector<Exceedance> exceeded;
  for (int r = kFirstBlockRow; r < BlockRow; r += kBlockRows) {
    BlockCheck block(summary, r, exceeded);
    const auto sight = [&](CellAddress cell) {
      block.Range(cell, LimitKind::SightLength, kDistanceDecimals, l.minSight, l.maxSight, u" m");
    };
    const auto reading = [&](CellAddress cell) {
      block.Range(cell, LimitKind::Reading, kReadingDecimals, l.minReading, l.maxReading, u" m");
    };
    if (IsIntermediateBlock(summary, r)) {
      // Its back values are those of a station, checked there.
      sight({r, kD});
      reading({r + 1, kG});
      block.WriteRemark();
      continue;
    }
    for (const CellAddress cell :
         {CellAddress{r, kB}, CellAddress{r + 1, kB}, CellAddress{r, kD}, CellAddress{r + 1, kD}}) {
      sight(cell);
    }
    block.Magnitude({r + 3, kB}, LimitKind::SightDifference, NumberAt(summary, r + 3, kB),
                    kDistanceDecimals, l.maxSightDifference, u" m");
    if (const auto at = accumulatedAt.find(r); at != accumulatedAt.end()) {
      block.Magnitude({r + 3, kD}, LimitKind::AccumulatedDifference, at->second, kDistanceDecimals,
                      l.maxAccumulatedDifference, u" m");
    }
    for (const CellAddress cell :
         {CellAddress{r, kG}, CellAddress{r, kH}, CellAddress{r + 1, kG}, CellAddress{r + 1, kH}}) {
      reading(cell);
    }
    block.Magnitude({r + 2, kI}, LimitKind::ReadingDifference, NumberAt(summary, r + 2, kI) * 1000,
                    kMillimetreDecimals, l.maxReadingDifference, u" mm");
    block.WriteRemark();
  }
  return exceeded;
}

}  // namespace qlx
