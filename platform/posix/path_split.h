// A path cut into its folder and its name at the last '/'.
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct PathParts {
  std::string folder;  // up to and including the last '/'; empty when the path holds none
  std::string name;    // what follows, possibly empty
};

PathParts SplitPath(std::string_view path);

}  // namespace platform
