// String values under a registry key, written through the ANSI registry calls.
#pragma once

#include "platform/registry.h"

namespace platform {

class Win32Registry : public Registry {
 public:
  void setString(RootKey root, const std::string& keyPath, const std::string& valueName,
                 const std::string& data) override;
  void deleteValue(RootKey root, const std::string& keyPath, const std::string& valueName) override;
};

}  // namespace platform
