#include "tests/windows/desktop_wallpaper.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace velmora_test {

std::wstring CurrentWallpaperW() {
  wchar_t path[MAX_PATH + 1] = {};
  SystemParametersInfoW(SPI_GETDESKWALLPAPER, MAX_PATH, path, 0);
  return path;
}

WallpaperRestorer::~WallpaperRestorer() {
  SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, before_.data(), SPIF_SENDWININICHANGE);
}

}  // namespace velmora_test
