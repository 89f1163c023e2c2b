// Where a window goes when it is centred on the screen.
#pragma once

#include <algorithm>

namespace ui {

// The offset from the screen's edge that centres a window of this extent; never negative, so
// that a window larger than the screen keeps its top and left edges, with the title bar, on it.
constexpr int CentredOffset(int screenExtent, int windowExtent) {
  return std::max(0, (screenExtent - windowExtent) / 2);
}

}  // namespace ui
