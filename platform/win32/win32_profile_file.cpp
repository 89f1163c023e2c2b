#include "platform/win32/win32_profile_file.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace platform {

std::string Win32ProfileFile::read(const std::string& path, const std::string& section,
                                   const std::string& key) {
  // The call reports a value cut to the buffer as size - 1 characters; a value of exactly that
  // length looks the same, so the retry with a larger buffer settles both.
  std::string buffer(2048, '\0');
  for (;;) {
    const DWORD size = static_cast<DWORD>(buffer.size());
    const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer.data(),
                                                  size, path.c_str());
    if (length + 1 < size) {
      buffer.resize(length);
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
}

bool Win32ProfileFile::write(const std::string& path, const std::string& section,
                             const std::string& key, const std::string& value) {
  return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str()) != 0;
}

}  // namespace platform
