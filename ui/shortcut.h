// Keyboard shortcuts: a key code with the state of Shift, Ctrl and Alt.
#pragma once

#include <cstdint>
#include <string>

namespace ui {

// Key codes of the keys the program names (the Windows virtual-key numbers).
namespace key {
constexpr std::uint16_t kF4 = 0x73;
constexpr std::uint16_t Letter(char upper) {
  return static_cast<std::uint16_t>(upper);
}
}  // namespace key

struct ShortCut {
  std::uint16_t key = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;

  bool operator==(const ShortCut&) const = default;
  bool empty() const { return key == 0; }
};

constexpr ShortCut Ctrl(std::uint16_t k) {
  return {k, false, true, false};
}
constexpr ShortCut Alt(std::uint16_t k) {
  return {k, false, false, true};
}

// The text a menu shows beside an item: "Ctrl+R", "Alt+F4".
std::string ShortCutToText(const ShortCut& shortCut);

}  // namespace ui
