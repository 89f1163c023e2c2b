#include "platform/win32/wallpaper_win32.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <optional>
#include <vector>

#include "platform/bitmap_header.h"
#include "text/ansi_text.h"

namespace platform {

namespace {

// Whether the file at ansiPath holds a picture the system can show whole: a bitmap whose header
// is sound and whose rows are all in the file, or a file of another kind (which the system
// judges itself) that is not empty. The system would take a truncated or empty bitmap, blank the
// desktop and keep naming the broken file.
bool HoldsWholePicture(const std::string& ansiPath) {
  const HANDLE file =
      CreateFileA(ansiPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  LARGE_INTEGER size{};
  unsigned char bytes[kBitmapHeaderBytes];
  DWORD got = 0;
  const bool read =
      GetFileSizeEx(file, &size) && ReadFile(file, bytes, sizeof bytes, &got, nullptr);
  CloseHandle(file);
  if (!read || size.QuadPart <= 0) {
    return false;
  }
  const BitmapHeader header =
      ParseBitmapHeader(bytes, got, static_cast<std::uint64_t>(size.QuadPart));
  return !header.isBitmap || header.whole;
}

}  // namespace

void Win32Wallpaper::apply(const std::string& path) {
  // A path the code page cannot spell names no file the call could load; a look-alike might
  // name another one. Like a missing or damaged file, it changes nothing.
  const std::optional<std::string> ansiPath = text::ExactAnsi(path);
  if (!ansiPath || !HoldsWholePicture(*ansiPath)) {
    return;
  }
  // The call takes a writable buffer although it only reads the path.
  std::vector<char> buffer(ansiPath->begin(), ansiPath->end());
  buffer.push_back('\0');
  // Announced to all windows, not stored in the user's profile; the outcome is not looked at.
  SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, buffer.data(), SPIF_SENDWININICHANGE);
}

}  // namespace platform
