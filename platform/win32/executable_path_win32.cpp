#include "platform/win32/executable_path_win32.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "text/ansi_text.h"

namespace platform {

std::string Win32ExecutablePath::fullPath() const {
  // A path that fills the buffer may have been cut, so grow it until the path fits whole.
  std::string buffer(MAX_PATH + 1, '\0');
  for (;;) {
    const DWORD size = static_cast<DWORD>(buffer.size());
    const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), size);
    if (length < size) {
      buffer.resize(length);
      return text::FromAnsi(buffer);
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace platform
