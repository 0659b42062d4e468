#include "levelling/run_adjustment.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qlx {

namespace {

constexpr double kUnitsPerMetre = 100'000;  // hundredths of a millimetre

// Whole units that sum to `total`, shared in proportion to the weights by largest remainders.
std::vector<long long> ShareUnits(long long total, const std::vector<double>& weights) {
  const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
  std::vector<long long> shares(weights.size());
  std::vector<double> cut(weights.size());
  long long given = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    const double exact = static_cast<double>(total) * weights[i] / sum;
    shares[i] = static_cast<long long>(std::trunc(exact));
    cut[i] = std::fabs(exact - static_cast<double>(shares[i]));
    given += shares[i];
  }
  std::vector<std::size_t> order(weights.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return cut[a] > cut[b]; });
  const long long step = total >= 0 ? 1 : -1;
  for (std::size_t k = 0; given != total; ++k) {
    shares[order[k % order.size()]] += step;
    given += step;
  }
  return shares;
}

}  // namespace

RunAdjustment AdjustRun(double startHeight, double endHeight, const std::vector<RunLeg>& legs,
                        CorrectionWeight weight, double closureFactor) {
  RunAdjustment run;
  run.startHeight = startHeight;
  run.endHeight = endHeight;
  double observedSum = 0;
  for (const RunLeg& leg : legs) {
    run.length += leg.length;
    observedSum += leg.heightDifference;
  }
  run.misclosure = observedSum - (endHeight - startHeight);
  run.allowed = closureFactor * std::sqrt(run.length / 1000) / 1000;
  run.withinLimit = std::fabs(run.misclosure) <= run.allowed;
  if (legs.empty()) return run;

  std::vector<double> weights;
  const bool byDistance = weight == CorrectionWeight::Distance && run.length > 0;
  for (const RunLeg& leg : legs) weights.push_back(byDistance ? leg.length : 1.0);
  const long long total = std::llround(-run.misclosure * kUnitsPerMetre);
  const std::vector<long long> corrections = ShareUnits(total, weights);

  double height = startHeight;
  for (std::size_t i = 0; i < legs.size(); ++i) {
    AdjustedLeg adjusted;
    adjusted.point = legs[i].point;
    adjusted.length = legs[i].length;
    adjusted.observed = legs[i].heightDifference;
    adjusted.correction = static_cast<double>(corrections[i]) / kUnitsPerMetre;
    adjusted.adjusted = adjusted.observed + adjusted.correction;
    height += adjusted.adjusted;
    adjusted.height = height;
    run.legs.push_back(std::move(adjusted));
  }
  return run;
}

std::optional<double> ReadKnownHeight(TextView typed) {
  const TextView number = Trim(typed);
  if (number.empty() || !IsDecimalNumber(number)) return std::nullopt;
  return ParseNumber(number);
}

Text SignedMillimetres(double metres) {
  Text text = FormatFixed(metres * 1000, 1);
  if (text == u"-0.0") text = u"0.0";
  if (text.front() != u'-' && text != u"0.0") text.insert(0, 1, u'+');
  return text + u" mm";
}

}  // namespace qlx
