#include "tests/backend/temp_folder.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>
#include <sstream>
#include <stdexcept>

namespace testing_backend {

namespace {

// Read-only, hidden or system entries refuse deletion until their attributes are cleared.
void removeTree(const std::string& folder) {
  WIN32_FIND_DATAA data{};
  const HANDLE found = FindFirstFileA((folder + "*").c_str(), &data);
  if (found != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = data.cFileName;
      if (name == "." || name == "..") {
        continue;
      }
      const std::string path = folder + name;
      SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        removeTree(path + "\\");
      } else {
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(found, &data));
    FindClose(found);
  }
  RemoveDirectoryA(folder.c_str());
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
  if (!CreateDirectoryA(path_.c_str(), nullptr)) {
    throw std::runtime_error("cannot create " + path_);
  }
}

TempFolder::~TempFolder() {
  removeTree(path_);
}

}  // namespace testing_backend
