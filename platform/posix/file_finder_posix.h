#pragma once

#include "platform/file_finder.h"

namespace platform {

// Lists a folder with readdir. A name pattern matches without regard to case, as on Windows.
// The attribute word is derived: directory (links followed) 0x10, regular file 0x20, any other
// kind 0x40; a name starting with "." adds hidden 0x02. Read-only 0x01 is never set: it would
// cost a permission check per entry, and no reader of the word tells it apart.
class PosixFileFinder : public FileFinder {
 public:
  void find(const std::string& pattern,
            const std::function<void(const FoundEntry&)>& visit) override;
};

}  // namespace platform
