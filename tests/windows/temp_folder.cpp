/*
 * Creates a uniquely named folder under the system's temporary folder and removes it, with
 * everything in it, when the object is destroyed. The name combines the process id, the tick count
 * and a counter shared by the process. Its path ends in a backslash, so writeFile and readFile
 * only append a name to it. All file system calls here use the A forms.
 */
#include "tests/windows/temp_folder.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace velmora_test {

namespace {

// Read-only, hidden or system entries refuse deletion until their attributes are cleared.
void removeTree(const std::string& folder) {
  WIN32_FIND_DATAA data{};
  // The folder path ends in a backslash, so appending "*" lists everything inside it.
  const HANDLE found = FindFirstFileA((folder + "*").c_str(), &data);
  if (found != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = data.cFileName;
      if (name == "." || name == "..") {
        continue;
      }
      const std::string path = folder + name;
      // Attributes are cleared first, because read-only entries would refuse both DeleteFileA and
      // RemoveDirectoryA.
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
  // The atomic counter keeps apart two folders made within the same tick in one process, even when
  // they are made from different threads.
  static std::atomic<unsigned> counter{0};
  char base[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathA(sizeof base, base);
  // GetTempPathA returns 0 on failure. When the buffer is too small, it returns the size it needs,
  // which is larger than MAX_PATH.
  if (length == 0 || length > MAX_PATH) {
    throw std::runtime_error("no temporary folder");
  }
  std::ostringstream name;
  name << base << "velmora-" << GetCurrentProcessId() << '-' << GetTickCount() << '-' << counter++
       << '\\';
  path_ = name.str();
  // The call also fails when the name already exists, so an existing folder is never reused.
  if (!CreateDirectoryA(path_.c_str(), nullptr)) {
    throw std::runtime_error("cannot create " + path_);
  }
}

TempFolder::~TempFolder() {
  removeTree(path_);
}

std::string TempFolder::writeFile(const std::string& name, const std::string& bytes) const {
  const std::string path = path_ + name;
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  // A file that failed to open leaves the stream failed, so the flush check catches that case as
  // well as a failed write.
  if (!out.flush()) {
    throw std::runtime_error("cannot write " + path);
  }
  return path;
}

std::string TempFolder::readFile(const std::string& name) const {
  std::ifstream in(path_ + name, std::ios::binary);
  // A file that cannot be opened yields an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace velmora_test
