#pragma once

#include <span>

#include "worktext/text_utils.h"
#include "worktext/work_text_host.h"

namespace qlx {

// The designer's lists: the element items of one mode and the eleven separator items, with the
// exact texts the lists show.
std::span<const TextView> ElementItems(FormatMode mode);
std::span<const TextView> SeparatorItems();
TextView FormatCaption(FormatMode mode);

// What a double-click on a list item appends to the template.
void AppendElementItem(Text& format, TextView itemText);
void AppendSeparatorItem(Text& format, TextView itemText);

// One piece of a template: the text before the next ">", trimmed, and that text without its
// first character (normally the "<"), which names the item.
struct TemplatePiece {
  TextView piece;
  TextView item;
};

// Takes the next piece off the front of a template. The template is done when it is empty.
TemplatePiece NextTemplatePiece(TextView& format);

struct TemplateElement {
  TextView name;
  TextView value;
};

// Appends one record laid out by the template, ended by LF. Element names are case-sensitive;
// an item that names no element is written as text.
void ExpandTemplate(TextView format, std::span<const TemplateElement> elements, Text& out);

}  // namespace qlx
