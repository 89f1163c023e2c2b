#include "platform/win32/profile_file_win32.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <optional>

#include "text/ansi_text.h"

namespace platform {

std::string Win32ProfileFile::read(const std::string& path, const std::string& section,
                                   const std::string& key) {
  // A file, section or key the code page cannot spell is one no ANSI call finds: it reads as
  // missing.
  const std::optional<std::string> ansiPath = text::ExactAnsi(path);
  const std::optional<std::string> ansiSection = text::ExactAnsi(section);
  const std::optional<std::string> ansiKey = text::ExactAnsi(key);
  if (!ansiPath || !ansiSection || !ansiKey) {
    return {};
  }
  // The call reports a value cut to the buffer as size - 1 characters; a value of exactly that
  // length looks the same, so the retry with a larger buffer settles both.
  std::string buffer(2048, '\0');
  for (;;) {
    const DWORD size = static_cast<DWORD>(buffer.size());
    const DWORD length = GetPrivateProfileStringA(ansiSection->c_str(), ansiKey->c_str(), "",
                                                  buffer.data(), size, ansiPath->c_str());
    if (length + 1 < size) {
      buffer.resize(length);
      return text::FromAnsi(buffer);
    }
    buffer.resize(buffer.size() * 2);
  }
}

bool Win32ProfileFile::write(const std::string& path, const std::string& section,
                             const std::string& key, const std::string& value) {
  // Storing a "?" for a character the code page lacks would report a store that did not happen.
  const std::optional<std::string> ansiPath = text::ExactAnsi(path);
  const std::optional<std::string> ansiSection = text::ExactAnsi(section);
  const std::optional<std::string> ansiKey = text::ExactAnsi(key);
  const std::optional<std::string> ansiValue = text::ExactAnsi(value);
  if (!ansiPath || !ansiSection || !ansiKey || !ansiValue) {
    return false;
  }
  return WritePrivateProfileStringA(ansiSection->c_str(), ansiKey->c_str(), ansiValue->c_str(),
                                    ansiPath->c_str()) != 0;
}

}  // namespace platform
