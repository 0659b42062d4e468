#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "worktext/text_utils.h"

namespace qlx {

// The kinds of work text that hold points, in the order they are tried.
enum class PointTextKind { Cass, ControlPoints, DetailPoints, CoordinateData, MeasuredCoordinates };

struct PointKindName {
  PointTextKind kind;
  std::string_view cliName;
  std::u16string_view title;
};

std::span<const PointKindName> PointKindNames();
const PointKindName& NameOf(PointTextKind kind);

struct SurveyPoint {
  Text name;
  Text code;
  double x = 0;  // north, metres
  double y = 0;  // east
  double h = 0;
  std::size_t line = 0;  // the work-text line the point starts on, counted from 1
};

// A point's name or code as a drawing shows it: without control characters (C0, DEL and C1),
// which no drawing can show and which would break a DXF text.
Text DrawnText(TextView text);

struct PointReading {
  std::optional<PointTextKind> kind;  // nothing: no points were read
  std::vector<SurveyPoint> points;
  Text reason;  // why no points were read
};

// The points of a work text, read through the walks of its kind. Every line or record that should
// hold a point must hold one with numbers where its numbers belong, so that a text of another kind
// (a YS file, raw observations) is never taken for points. Without `as` each kind is tried; a
// text of five fields per line is then CASS, since a detail-point result has the same shape.
PointReading ReadPoints(TextView workText, std::optional<PointTextKind> as = std::nullopt);

}  // namespace qlx
