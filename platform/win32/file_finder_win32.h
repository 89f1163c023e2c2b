// Folder listing through the system's own pattern matching and attribute words.
#pragma once

#include "platform/file_finder.h"

namespace platform {

class Win32FileFinder : public FileFinder {
 public:
  void find(const std::string& pattern,
            const std::function<void(const FoundEntry&)>& visit) override;
};

}  // namespace platform
