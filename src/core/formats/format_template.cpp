#include "formats/format_template.h"

namespace qlx {

namespace {

constexpr TextView kRawObservationItems[] = {
    u"点    号  <Text>", u"编    码  <Code>", u"水平角  <Ha>", u"竖直角  <V>",
    u"斜    距  <SD>",   u"平    距  <HD>",   u"仪器高  <Hi>", u"觇标高  <Ri>",
    u"测    站  <Setp>", u"定向点  <Dirp>",
};

constexpr TextView kCoordinateItems[] = {
    u"点    号  <Text>", u"编    码  <Code>", u"坐    标  <X>", u"坐    标  <Y>", u"高    程  <H>",
};

constexpr TextView kLineBreakItem = u"回车换行";

constexpr TextView kSeparatorItems[] = {
    u"逗        号  < , >", u"分        号  < ; >", u"空        格  <   >", kLineBreakItem,
    u"冒        号  < : >", u"百  分  号  <%>",     u"加        号  <+>",   u"减        号  < - >",
    u"星        号  < * >", u"右  斜  杠  < \\ >",  u"左  斜  杠  < / >",
};

constexpr TextView kLineBreakName = u"换行";

// The part of a list item from its first "<" on, as the template holds it.
void AppendBracketedPart(Text& format, TextView itemText) {
  NextToken(itemText, '<');
  format.push_back(u'<');
  format += itemText;
}

}  // namespace

std::span<const TextView> ElementItems(FormatMode mode) {
  switch (mode) {
    case FormatMode::RawObservations:
      return kRawObservationItems;
    case FormatMode::Coordinates:
      return kCoordinateItems;
  }
  return {};
}

std::span<const TextView> SeparatorItems() { return kSeparatorItems; }

TextView FormatCaption(FormatMode mode) {
  return mode == FormatMode::Coordinates ? u"坐标数据格式设置" : u"原始观测数据格式设置";
}

void AppendElementItem(Text& format, TextView itemText) { AppendBracketedPart(format, itemText); }

void AppendSeparatorItem(Text& format, TextView itemText) {
  if (itemText == kLineBreakItem) {
    format += u"\r\n<换行>";
  } else {
    AppendBracketedPart(format, itemText);
  }
}

TemplatePiece NextTemplatePiece(TextView& format) {
  const TextView piece = NextToken(format, '>');
  return {piece, From(piece, 1)};
}

void ExpandTemplate(TextView format, std::span<const TemplateElement> elements, Text& out) {
  while (!format.empty()) {
    const TemplatePiece next = NextTemplatePiece(format);
    const TemplateElement* element = nullptr;
    for (const auto& candidate : elements) {
      if (candidate.name == next.item) {
        element = &candidate;
        break;
      }
    }
    if (element != nullptr) {
      out += element->value;
    } else if (next.item == kLineBreakName) {
      out.push_back(u'\n');
    } else if (next.piece == u"<") {
      out.push_back(u' ');
    } else {
      out += Trim(next.item);
    }
  }
  out.push_back(u'\n');
}

}  // namespace qlx
