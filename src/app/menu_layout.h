#pragma once

#include <span>
#include <string_view>

namespace qlx {

// One entry of the menu bar: a popup with its items, a command, or a separator.
struct MenuNode {
  std::u16string_view popup;  // a popup's text; empty for a command or a separator
  int id = 0;                 // a command's number; 0 with no popup: a separator
  std::span<const MenuNode> items;

  bool isPopup() const { return !popup.empty(); }
  bool isSeparator() const { return popup.empty() && id == 0; }
};

// The menu bar, top to bottom in each popup.
std::span<const MenuNode> MenuBarLayout();

}  // namespace qlx
