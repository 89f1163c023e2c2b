// Reads and removes registry values behind the back of the code under test.
#pragma once

#include <optional>
#include <string>

namespace velmora_test {

struct RegistryValue {
  unsigned long type = 0;
  std::string bytes;  // the stored data as it is, terminating zero included
};

// The value under HKEY_LOCAL_MACHINE\keyPath, or nothing when the key or the value is missing.
std::optional<RegistryValue> readMachineValue(const std::string& keyPath, const std::string& name);

// The string value under HKEY_LOCAL_MACHINE\keyPath as the W calls read it, both names given in
// UTF-8, terminating zero dropped; nothing when the key or the value is missing.
std::optional<std::wstring> readMachineStringW(const std::string& keyPath, const std::string& name);

// Removes the value when it is there.
void removeMachineValue(const std::string& keyPath, const std::string& name);

// Removes the key, which must have no subkeys, when it is there.
void removeMachineKey(const std::string& keyPath);

}  // namespace velmora_test
