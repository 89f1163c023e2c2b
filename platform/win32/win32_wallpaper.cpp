#include "platform/win32/win32_wallpaper.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <vector>

namespace platform {

void Win32Wallpaper::apply(const std::string& path) {
  // The call takes a writable buffer although it only reads the path.
  std::vector<char> buffer(path.begin(), path.end());
  buffer.push_back('\0');
  // Announced to all windows, not stored in the user's profile; the outcome is not looked at.
  SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, buffer.data(), SPIF_SENDWININICHANGE);
}

}  // namespace platform
