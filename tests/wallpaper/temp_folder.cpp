/*
 * Makes a uniquely named folder under the system temporary path with mkdtemp, keeps its path, and
 * removes the folder with its contents on destruction, ignoring any error.
 */
#include "tests/wallpaper/temp_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace wallpaper_test {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velmora-wallpaper-XXXXXX");
  // mkdtemp rewrites the X characters in place, so it needs a writable, NUL-ended copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary folder");
  }
  path_ = buffer.data();
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::file(const std::string& name) const {
  return path_ + "/" + name;
}

}  // namespace wallpaper_test
