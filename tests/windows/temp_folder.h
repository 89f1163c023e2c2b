// A fresh folder under the system's temporary folder, removed with everything in it at the end.
#pragma once

#include <string>

namespace velmora_test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder's full path with its trailing backslash, so names append directly.
  const std::string& path() const { return path_; }

  // Creates name in the folder with the given bytes and returns its full path.
  std::string writeFile(const std::string& name, const std::string& bytes) const;
  // The whole content of name in the folder; empty when it cannot be read.
  std::string readFile(const std::string& name) const;

 private:
  std::string path_;
};

}  // namespace velmora_test
