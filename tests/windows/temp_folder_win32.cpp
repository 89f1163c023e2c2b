#include "tests/backend/temp_folder.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>
#include <sstream>
#include <stdexcept>

namespace testing_backend {

namespace {

// Through the W calls, so that names no code page spells go too. Read-only, hidden or system
// entries refuse deletion until their attributes are cleared.
void removeTree(const std::wstring& folder) {
  WIN32_FIND_DATAW data{};
  const HANDLE found = FindFirstFileW((folder + L"*").c_str(), &data);
  if (found != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = data.cFileName;
      if (name == L"." || name == L"..") {
        continue;
      }
      const std::wstring path = folder + name;
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        removeTree(path + L"\\");
      } else {
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(found, &data));
    FindClose(found);
  }
  RemoveDirectoryW(folder.c_str());
}

}  // namespace

TempFolder::TempFolder() {
  static std::atomic<unsigned> counter{0};
  char base[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathA(sizeof base, base);
  if (length == 0 || length > MAX_PATH) {
    throw std::runtime_error("no temporary folder");
  }
  std::ostringstream name;
  name << base << "velmora-" << GetCurrentProcessId() << '-' << GetTickCount() << '-' << counter++
       << '\\';
  path_ = name.str();
  // The tests append names in UTF-8 to this path and hand it to the services, which take UTF-8:
  // the two forms agree only while the path is ASCII.
  for (const char c : path_) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      throw std::runtime_error("the temporary folder's path is not ASCII: " + path_);
    }
  }
  if (!CreateDirectoryA(path_.c_str(), nullptr)) {
    throw std::runtime_error("cannot create " + path_);
  }
}

TempFolder::~TempFolder() {
  removeTree(std::wstring(path_.begin(), path_.end()));
}

}  // namespace testing_backend
