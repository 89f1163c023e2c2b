// Bitmaps that must change nothing: a whole one cut short, or with a header that is unsound or
// disagrees with the pixel data that follows it.
#pragma once

#include <string>
#include <vector>

namespace wallpaper_test {

struct DamagedBitmap {
  std::string name;
  std::string bytes;
};

// Damaged copies of whole, the bytes of a bitmap with a 40-byte info header, uncompressed.
std::vector<DamagedBitmap> DamagedBitmaps(const std::string& whole);

}  // namespace wallpaper_test
