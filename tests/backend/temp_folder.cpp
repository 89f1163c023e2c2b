/*
 * Reads, writes and checks files by appending a name to the folder's path, which already ends in a
 * separator.
 */
#include "tests/backend/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_backend {

std::string TempFolder::write(const std::string& name, const std::string& content) const {
  const std::string file = path_ + name;
  std::ofstream out(file, std::ios::binary);
  out << content;
  // A file that could not be opened also fails here, as the stream is already in a failed state.
  if (!out.flush()) {
    throw std::runtime_error("cannot write " + file);
  }
  return file;
}

std::string TempFolder::read(const std::string& name) const {
  std::ifstream in(path_ + name, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool TempFolder::exists(const std::string& name) const {
  return std::filesystem::exists(path_ + name);
}

}  // namespace testing_backend
