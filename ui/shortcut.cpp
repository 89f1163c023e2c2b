/*
 * Builds a shortcut's menu text from the modifiers, in the order Shift, Ctrl, Alt, followed by the
 * key's name.
 */
#include "ui/shortcut.h"

namespace ui {

namespace {

std::string KeyName(std::uint16_t k) {
  if ((k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9')) {
    return std::string(1, static_cast<char>(k));
  }
  // Codes 0x70 to 0x87 become F1 to F24: kF4, 0x73, gives "F4".
  if (k >= 0x70 && k <= 0x87) {
    std::string name = "F";
    name += std::to_string(k - 0x70 + 1);
    return name;
  }
  return {};
}

}  // namespace

std::string ShortCutToText(const ShortCut& shortCut) {
  if (shortCut.empty()) {
    return {};
  }
  std::string text;
  if (shortCut.shift) {
    text += "Shift+";
  }
  if (shortCut.ctrl) {
    text += "Ctrl+";
  }
  if (shortCut.alt) {
    text += "Alt+";
  }
  text += KeyName(shortCut.key);
  return text;
}

}  // namespace ui
