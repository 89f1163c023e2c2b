/*
 * Lists the entries matching a pattern through the system's own matching and hands each name and
 * attribute word to the visitor; FindHandle closes the enumeration however the loop ends.
 */
#include "platform/win32/win32_file_finder.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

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
  WIN32_FIND_DATAA data{};
  const HANDLE first = FindFirstFileA(pattern.c_str(), &data);
  // No match or an unreadable folder gives no first entry, so no visit.
  if (first == INVALID_HANDLE_VALUE) {
    return;
  }
  const FindHandle enumeration(first);
  // The first entry is already in data, so it is visited before the next call.
  do {
    visit(FoundEntry{data.cFileName, data.dwFileAttributes});
  } while (FindNextFileA(enumeration.get(), &data));
}

}  // namespace platform
