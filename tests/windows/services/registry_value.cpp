/*
 * Reads and removes values under HKEY_LOCAL_MACHINE by calling advapi32 directly, so tests can
 * check what the registry class under test really stored. readMachineValue uses the A calls and
 * returns the raw bytes with their type, while readMachineStringW uses the W calls to see the same
 * text in UTF-16. Both return nothing when the key or the value cannot be read. Both removal
 * functions ignore failure, so they can run on keys or values that are absent.
 */
#include "tests/windows/services/registry_value.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "tests/windows/code_page_names.h"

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
  // With no buffer, the first query reports only the type and the size in bytes; the second query
  // fills a buffer of that size.
  LONG result = RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size);
  if (result == ERROR_SUCCESS) {
    value.bytes.resize(size);
    result = RegQueryValueExA(key, name.c_str(), nullptr, &type,
                              reinterpret_cast<BYTE*>(value.bytes.data()), &size);
    // The second query sets size to the number of bytes actually written, so the bytes are trimmed
    // to that count.
    value.bytes.resize(size);
    value.type = type;
  }
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::wstring> readMachineStringW(const std::string& keyPath,
                                               const std::string& name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, Wide(keyPath).c_str(), 0, KEY_QUERY_VALUE, &key) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  const std::wstring wideName = Wide(name);
  DWORD size = 0;
  // size is in bytes, so it is divided by sizeof(wchar_t): L"ab" with its terminator is 6 bytes,
  // which makes 3 characters.
  LONG result = RegQueryValueExW(key, wideName.c_str(), nullptr, nullptr, nullptr, &size);
  std::wstring value(size / sizeof(wchar_t), L'\0');
  if (result == ERROR_SUCCESS) {
    result = RegQueryValueExW(key, wideName.c_str(), nullptr, nullptr,
                              reinterpret_cast<BYTE*>(value.data()), &size);
    value.resize(size / sizeof(wchar_t));
  }
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // This strips every trailing zero, not only the terminator; for example L"ab\0" becomes L"ab".
  while (!value.empty() && value.back() == L'\0') {
    value.pop_back();
  }
  return value;
}

void removeMachineValue(const std::string& keyPath, const std::string& name) {
  HKEY key = nullptr;
  // KEY_SET_VALUE is enough to delete a value. If the key cannot be opened, or the delete fails,
  // nothing else happens.
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
    RegDeleteValueA(key, name.c_str());
    RegCloseKey(key);
  }
}

void removeMachineKey(const std::string& keyPath) {
  // RegDeleteKeyA fails on a key that still has subkeys or does not exist, and the result is
  // ignored.
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, keyPath.c_str());
}

}  // namespace velmora_test
