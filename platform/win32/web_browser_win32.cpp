#include "platform/win32/web_browser_win32.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// Needs the types of windows.h first.
#include <shellapi.h>

#include <optional>

#include "text/ansi_text.h"

namespace platform {

void Win32WebBrowser::open(const std::string& url) {
  // An address the code page cannot spell would reach the shell as another one.
  const std::optional<std::string> ansiUrl = text::ExactAnsi(url);
  if (!ansiUrl) {
    return;
  }
  ShellExecuteA(GetDesktopWindow(), "open", ansiUrl->c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace platform
