#pragma once

#include <optional>
#include <set>
#include <vector>

#include "levelling/levelling_limits.h"
#include "levelling/run_adjustment.h"
#include "levelling/sheet.h"

namespace qlx {

// An intermediate block carries "中间点" first in column K; a station block does not.
bool IsIntermediateBlock(const Sheet& summary, int row);

// The sums of the station blocks on one printed page of the summary.
struct PageSums {
  int page = 0;
  double backDistance = 0;       // Σ back distance means, m
  double foreDistance = 0;       // Σ fore distance means, m
  double readingDifference = 0;  // Σ back readings − Σ fore readings, both readings, m
  double meanSum = 0;            // Σ mean height differences, m
  // Half the reading difference and the sum of the means agree to 0.01 mm, or to the rounding
  // of the means where that is more.
  bool agrees = true;
};

// The page sums of every page from the first to the one of the last block.
std::vector<PageSums> SumPages(const Sheet& summary, int BlockRow);

// A point named as a section's start by a header record before the block at `row`.
struct SectionStart {
  int row;
  Text name;
};

// The run from one benchmark to the next.
struct Section {
  Text start;
  Text end;
  std::vector<int> stationRows;  // first rows of its station blocks on the summary
  double length = 0;             // Σ back and fore distance means, m
  double heightDifference = 0;   // Σ mean height differences, m
  double maxAccumulated = 0;     // the largest |Σd| within the section, m
};

// Cuts the station blocks into sections: a new one starts where a header record names another
// point, and a station whose fore point is a benchmark (a header's point or one of
// `benchmarks`) ends its section there.
std::vector<Section> FindSections(const Sheet& summary, int BlockRow,
                                  const std::vector<SectionStart>& starts,
                                  const std::set<Text>& benchmarks);

// The stations of the sections in order, each as a leg to its fore point, for the adjustment of
// the run between its known heights.
std::vector<RunLeg> RunLegs(const Sheet& summary, const std::vector<Section>& sections);

// A value beyond its limit.
struct Exceedance {
  Text sheet;
  CellAddress cell;
  LimitKind kind;
  double value;
  Text limit;  // as the book shows it, such as "≤1.5 m"
};

// Tests every station and intermediate block and every section against the limits; marks each
// value beyond its limit red, with "超限" and the limit's short name in column K of its block.
// Returns them in the order of the book, the station counts of the sections last.
std::vector<Exceedance> CheckLimits(Sheet& summary, int BlockRow,
                                    const std::vector<Section>& sections,
                                    const ClassLimits& limits);

}  // namespace qlx
