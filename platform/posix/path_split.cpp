/*
 * Cuts a path after its last '/', which stays with the folder: "a/b/c" gives "a/b/" and "c".
 */
#include "platform/posix/path_split.h"

namespace platform {

PathParts SplitPath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  return {std::string(path.substr(0, nameStart)), std::string(path.substr(nameStart))};
}

}  // namespace platform
