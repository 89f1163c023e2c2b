/*
 * Reads the desktop wallpaper path through SystemParametersInfoW and builds a whole 24-bit BMP
 * file in memory. WallpaperRestorer sets back, in its destructor, the path it saved when it was
 * made.
 */
#include "tests/windows/desktop_wallpaper.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace velmora_test {

std::wstring CurrentWallpaperW() {
  // The buffer starts zeroed, so a failed call gives an empty path; the extra slot keeps a
  // terminator after MAX_PATH characters.
  wchar_t path[MAX_PATH + 1] = {};
  SystemParametersInfoW(SPI_GETDESKWALLPAPER, MAX_PATH, path, 0);
  return path;
}

std::string WholeBitmap(int width, int height) {
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  // Rows are padded to a multiple of 4 bytes: width 2 gives 6 bytes, padded to 8.
  const DWORD rowSize = (static_cast<DWORD>(width) * 3 + 3) / 4 * 4;
  info.biSizeImage = rowSize * static_cast<DWORD>(height);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4d42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + info.biSizeImage;
  // Blue pixels; the padding stays zero.
  std::string pixels(info.biSizeImage, '\0');
  for (DWORD row = 0; row < static_cast<DWORD>(height); ++row) {
    for (DWORD x = 0; x < static_cast<DWORD>(width); ++x) {
      // The first byte of each 3-byte pixel is its blue.
      pixels[row * rowSize + x * 3] = '\xff';
    }
  }
  return std::string(reinterpret_cast<const char*>(&file), sizeof file) +
         std::string(reinterpret_cast<const char*>(&info), sizeof info) + pixels;
}

WallpaperRestorer::~WallpaperRestorer() {
  // SPIF_SENDWININICHANGE tells other windows that the setting changed.
  SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, before_.data(), SPIF_SENDWININICHANGE);
}

}  // namespace velmora_test
