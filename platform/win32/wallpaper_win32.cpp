#include "platform/win32/wallpaper_win32.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <optional>
#include <vector>

#include "platform/win32/ansi_text.h"

namespace platform {

void Win32Wallpaper::apply(const std::string& path) {
  // A path the code page cannot spell names no file the call could load; a look-alike might
  // name another one. Like a missing file, it changes nothing.
  const std::optional<std::string> ansiPath = ExactAnsi(path);
  if (!ansiPath) {
    return;
  }
  // The call takes a writable buffer although it only reads the path.
  std::vector<char> buffer(ansiPath->begin(), ansiPath->end());
  buffer.push_back('\0');
  // Announced to all windows, not stored in the user's profile; the outcome is not looked at.
  SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, buffer.data(), SPIF_SENDWININICHANGE);
}

}  // namespace platform
