#include "levelling/limits_file.h"

#include <array>
#include <variant>

namespace qlx {

namespace {

using Bound = std::optional<double> LevellingLimits::*;
using Figure = double LevellingLimits::*;
using YesNo = bool LevellingLimits::*;

struct Entry {
  std::u16string_view name;
  std::variant<Figure, Bound, YesNo> member;
};

constexpr std::array<Entry, 9> kEntries = {{
    {u"sight_max", &LevellingLimits::maxSight},
    {u"sight_min", &LevellingLimits::minSight},
    {u"sight_difference", &LevellingLimits::maxSightDifference},
    {u"accumulated_difference", &LevellingLimits::maxAccumulatedDifference},
    {u"reading_min", &LevellingLimits::minReading},
    {u"reading_max", &LevellingLimits::maxReading},
    {u"reading_difference_mm", &LevellingLimits::maxReadingDifference},
    {u"even_stations", &LevellingLimits::evenStations},
    {u"closure_k", &LevellingLimits::closureFactor},
}};

// A figure of a limit: a number of its own, not negative, with nothing after it.
std::optional<double> ReadFigure(TextView text) {
  if (text.empty() || !(text[0] == u'.' || (text[0] >= u'0' && text[0] <= u'9'))) {
    return std::nullopt;
  }
  for (const char16_t c : text) {
    if (c != u'.' && (c < u'0' || c > u'9')) return std::nullopt;
  }
  return ParseNumber(text);
}

Text LineError(int line, std::u16string_view what) {
  Text error = u"line ";
  AppendInt(error, line);
  return error + u": " + Text(what);
}

}  // namespace

LimitsFile ReadLimitsFile(TextView text, const LevellingLimits& base) {
  LimitsFile file{base, {}};
  for (int number = 1; !text.empty(); ++number) {
    const auto end = text.find(u'\n');
    TextView line = text.substr(0, end);
    text = end == TextView::npos ? TextView() : text.substr(end + 1);
    line = line.substr(0, line.find(u'#'));
    line = Trim(line);
    if (line.empty()) continue;
    const auto equals = line.find(u'=');
    if (equals == TextView::npos) return {base, LineError(number, u"expected name = value")};
    const TextView name = Trim(line.substr(0, equals));
    const TextView value = Trim(line.substr(equals + 1));
    const Entry* entry = nullptr;
    for (const Entry& e : kEntries) {
      if (e.name == name) entry = &e;
    }
    if (entry == nullptr) return {base, LineError(number, u"unknown limit " + Text(name))};
    bool read = true;
    if (const Figure* member = std::get_if<Figure>(&entry->member)) {
      const auto figure = ReadFigure(value);
      if (figure) file.limits.*(*member) = *figure;
      read = figure.has_value();
    } else if (const Bound* bound = std::get_if<Bound>(&entry->member)) {
      const auto figure = ReadFigure(value);
      if (value == u"-") {
        file.limits.*(*bound) = std::nullopt;
      } else if (figure) {
        file.limits.*(*bound) = *figure;
      } else {
        read = false;
      }
    } else {
      const YesNo yesNo = std::get<YesNo>(entry->member);
      read = value == u"yes" || value == u"no";
      if (read) file.limits.*yesNo = value == u"yes";
    }
    if (!read) return {base, LineError(number, u"cannot read the value of " + Text(name))};
  }
  return file;
}

Text ClassNameOf(const LimitPreset& preset, const LevellingLimits& limits) {
  return limits == preset.limits ? Text(preset.name) : Text(u"自定义");
}

}  // namespace qlx
