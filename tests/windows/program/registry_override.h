// One registry value set for the time of a run and given back afterwards, for the settings of
// the Wine prefix that a run needs its own way: the program that opens web addresses.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace probe {

struct RegistryValue {
  DWORD type;
  std::vector<BYTE> data;
};
RegistryValue StringValue(const std::string& value);

class RegistryOverride {
 public:
  // Throws std::runtime_error when the value cannot be set; an empty name is the key's default
  // value.
  RegistryOverride(HKEY root, std::string keyPath, std::string name, const RegistryValue& value);
  ~RegistryOverride();
  RegistryOverride(const RegistryOverride&) = delete;
  RegistryOverride& operator=(const RegistryOverride&) = delete;

 private:
  HKEY root_;
  std::string keyPath_;
  std::string name_;
  std::optional<RegistryValue> previous_;
};

}  // namespace probe
