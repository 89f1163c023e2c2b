// A fresh folder under /tmp, removed with everything in it at the end of the test.
#pragma once

#include <string>

namespace testing_backend {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder with its trailing "/".
  const std::string& path() const { return path_; }
  // path() followed by name.
  std::string file(const std::string& name) const { return path_ + name; }
  // Writes a file in the folder (name may hold sub-folders that exist) and returns its path.
  std::string write(const std::string& name, const std::string& content = {}) const;
  // The whole content of a file in the folder; empty when it is missing.
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
};

}  // namespace testing_backend
