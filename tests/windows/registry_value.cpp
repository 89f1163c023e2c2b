/*
 * Reads and removes values and keys under HKEY_LOCAL_MACHINE through the ANSI registry calls. Each
 * function that opens a key closes it again before returning.
 */
#include "tests/windows/registry_value.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace velmora_test {

std::optional<RegistryValue> readMachineValue(const std::string& keyPath, const std::string& name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_QUERY_VALUE, &key) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  RegistryValue value;
  DWORD type = 0;
  DWORD size = 0;
  // This first call passes no buffer and only asks for the value's size in bytes; the second call
  // fills a buffer of that size.
  LONG result = RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size);
  if (result == ERROR_SUCCESS) {
    value.bytes.resize(size);
    result = RegQueryValueExA(key, name.c_str(), nullptr, &type,
                              reinterpret_cast<BYTE*>(value.bytes.data()), &size);
    // Shrinks the buffer to the size the second call reports, which can be smaller than the first.
    value.bytes.resize(size);
    value.type = type;
  }
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

void removeMachineValue(const std::string& keyPath, const std::string& name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
    RegDeleteValueA(key, name.c_str());
    RegCloseKey(key);
  }
}

void removeMachineKey(const std::string& keyPath) {
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, keyPath.c_str());
}

}  // namespace velmora_test
