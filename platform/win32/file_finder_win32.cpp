#include "platform/win32/file_finder_win32.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <optional>

#include "text/ansi_text.h"

namespace platform {

namespace {

// Closes the enumeration also when a visitor throws.
class FindHandle {
 public:
  explicit FindHandle(HANDLE handle) : handle_(handle) {}
  ~FindHandle() { FindClose(handle_); }
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

void Win32FileFinder::find(const std::string& pattern,
                           const std::function<void(const FoundEntry&)>& visit) {
  // A folder the code page cannot spell holds nothing an ANSI call could open.
  const std::optional<std::string> ansiPattern = text::ExactAnsi(pattern);
  if (!ansiPattern) {
    return;
  }
  WIN32_FIND_DATAA data{};
  const HANDLE first = FindFirstFileA(ansiPattern->c_str(), &data);
  if (first == INVALID_HANDLE_VALUE) {
    return;
  }
  const FindHandle enumeration(first);
  do {
    visit(FoundEntry{text::FromAnsi(data.cFileName), data.dwFileAttributes});
  } while (FindNextFileA(enumeration.get(), &data));
}

}  // namespace platform
