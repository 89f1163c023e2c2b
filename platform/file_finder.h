// Lists the entries of one folder that match a file-name pattern.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// Windows file attribute bits; on Linux the implementation derives them.
namespace attribute {
constexpr std::uint32_t kReadOnly = 0x01;
constexpr std::uint32_t kHidden = 0x02;
constexpr std::uint32_t kDirectory = 0x10;
constexpr std::uint32_t kArchive = 0x20;
constexpr std::uint32_t kDevice = 0x40;
}  // namespace attribute

struct FoundEntry {
  std::string name;  // without folder, spelled as the directory holds it
  std::uint32_t attributes = 0;
};

class FileFinder {
 public:
  virtual ~FileFinder() = default;
  // Calls visit for each entry matching pattern (a folder followed by a name pattern such as
  // "*.bmp", matched without regard to case), in the order the system delivers them. A folder
  // that is missing or cannot be read gives no entries and no error.
  virtual void find(const std::string& pattern,
                    const std::function<void(const FoundEntry&)>& visit) = 0;
  // How many entries the next find of pattern will visit at the most, where the finder knows
  // before visiting them (it listed the folder ahead of time); 0 where it does not. A caller
  // can then make room for them all at once.
  virtual std::size_t countAhead(const std::string& /*pattern*/) { return 0; }
};

}  // namespace platform
