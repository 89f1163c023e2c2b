#include "platform/win32/win32_web_browser.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// Needs the types of windows.h first.
#include <shellapi.h>

namespace platform {

void Win32WebBrowser::open(const std::string& url) {
  ShellExecuteA(GetDesktopWindow(), "open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace platform
