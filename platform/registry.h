// The string values under a system key that starts programs at log-on.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

enum class RootKey { LocalMachine };

class RegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Registry {
 public:
  virtual ~Registry() = default;
  // Opens keyPath (no leading backslash) under root for writing, creating it when missing,
  // stores data as a string value named valueName and closes the key. Throws RegistryError.
  virtual void setString(RootKey root, const std::string& keyPath, const std::string& valueName,
                         const std::string& data) = 0;
  // Opens the key as setString does and deletes valueName; a value that is already absent
  // counts as deleted. Throws RegistryError.
  virtual void deleteValue(RootKey root, const std::string& keyPath,
                           const std::string& valueName) = 0;
};

}  // namespace platform
