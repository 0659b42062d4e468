#include "comm/custom_upload.h"

#include "comm/upload_format.h"
#include "formats/format_template.h"

namespace qlx {

namespace {

struct PointValues {
  TextView name, code, x, y, h;

  TextView* Slot(TextView item) {
    if (item == u"Text") return &name;
    if (item == u"Code") return &code;
    if (item == u"X") return &x;
    if (item == u"Y") return &y;
    if (item == u"H") return &h;
    return nullptr;
  }
};

// Template pieces are read in pairs: the item to read, then the separator that ends it.
template <typename OnPair>
void WalkTemplatePairs(TextView format, OnPair onPair) {
  while (!format.empty()) {
    const TextView item = NextTemplatePiece(format).item;
    const TextView separator = NextTemplatePiece(format).item;
    onPair(item, separator, format);
  }
}

TextView ReadValue(LineReader& source, TextView separator, TextView formatLeft) {
  if (separator == u"换行" || Trim(formatLeft).empty()) return source.NextLine();
  const TextView trimmed = Trim(separator);
  if (trimmed.empty()) return source.NextToken(' ');
  return source.NextToken(static_cast<char>(trimmed.front() & 0xFF));
}

}  // namespace

std::optional<Message> CheckUploadTemplate(const CommandParams& params) {
  bool readsValue = false;
  PointValues probe;
  WalkTemplatePairs(params.formatTemplate, [&](TextView item, TextView, TextView) {
    readsValue = readsValue || probe.Slot(item) != nullptr;
  });
  if (readsValue) return std::nullopt;
  return Message{u"自定义格式中没有数据项（Text、Code、X、Y 或 H），无法读取坐标！", u"Error"};
}

namespace {

// Reads the points of the source as the template lays them out.
void WalkCustomPoints(TextView source, const CommandParams& params, const OnUploadPoint& onPoint) {
  // The command refuses such a template before any change; here it would loop.
  if (CheckUploadTemplate(params)) return;
  LineReader reader(Trim(source));
  while (!Trim(reader.Rest()).empty()) {
    PointValues point;
    WalkTemplatePairs(params.formatTemplate,
                      [&](TextView item, TextView separator, TextView formatLeft) {
                        if (TextView* slot = point.Slot(item)) {
                          *slot = ReadValue(reader, separator, formatLeft);
                        }
                      });
    if (!onPoint({point.name, point.x, point.y, point.h})) return;
  }
}

}  // namespace

void ConvertCustomToUpload(Text input, const CommandParams& params, LineSink& out,
                           CommandReport& report) {
  if (CheckUploadTemplate(params)) return;  // not even an empty block
  ConvertToUpload(input, params, WalkCustomPoints, out, report);
}

std::optional<Message> CheckCustomToUpload(TextView input, const CommandParams& params) {
  if (auto refusal = CheckUploadTemplate(params)) return refusal;
  return CheckUploadNumbers(input, params, WalkCustomPoints);
}

}  // namespace qlx
