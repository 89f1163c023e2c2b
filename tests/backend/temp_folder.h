// A fresh folder in the system's temporary folder, removed with everything in it at the end of
// the test. Made and removed by the platform's own calls (posix/temp_folder_posix.cpp and, for the
// Windows tests, tests/windows/temp_folder_win32.cpp).
#pragma once

#include <string>

namespace testing_backend {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder with its trailing separator, so names append directly.
  const std::string& path() const { return path_; }
  // path() followed by name.
  std::string file(const std::string& name) const { return path_ + name; }
  // Writes a file in the folder (name may hold sub-folders that exist) and returns its path;
  // throws when it cannot be written.
  std::string write(const std::string& name, const std::string& content = {}) const;
  // The whole content of a file in the folder; empty when it is missing.
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
};

}  // namespace testing_backend
