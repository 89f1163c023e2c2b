// The wallpaper of this test program's Wine prefix, read back through the W call, and put back
// at the end of a test that changes it.
#pragma once

#include <string>

namespace velmora_test {

// The path the system holds, in UTF-16, whatever the code page.
std::wstring CurrentWallpaperW();

// A whole bitmap, 24 bits a pixel with a 40-byte info header: the wallpaper takes only whole
// pictures.
std::string WholeBitmap(int width = 2, int height = 2);

class WallpaperRestorer {
 public:
  WallpaperRestorer() : before_(CurrentWallpaperW()) {}
  ~WallpaperRestorer();
  WallpaperRestorer(const WallpaperRestorer&) = delete;
  WallpaperRestorer& operator=(const WallpaperRestorer&) = delete;

 private:
  std::wstring before_;
};

}  // namespace velmora_test
