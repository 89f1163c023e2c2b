#include "platform/win32/registry_win32.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <optional>
#include <string>

#include "text/ansi_text.h"

namespace platform {

namespace {

HKEY nativeRoot(RootKey root) {
  switch (root) {
    case RootKey::LocalMachine:
      return HKEY_LOCAL_MACHINE;
  }
  throw RegistryError("unknown registry root");
}

std::string describeFailure(const char* what, const std::string& keyPath, LONG code) {
  return std::string(what) + " failed for " + keyPath + " (error " + std::to_string(code) + ")";
}

// A key path, value name or data as the ANSI calls take it. Storing a "?" for a character the
// code page lacks would register another program than the one asked for, so it is a failure.
std::string InCodePage(const std::string& utf8) {
  std::optional<std::string> ansi = text::ExactAnsi(utf8);
  if (!ansi) {
    throw RegistryError("the system code page cannot hold " + utf8);
  }
  return std::move(*ansi);
}

// A key opened for writing, created when missing, and closed on every path out.
class WritableKey {
 public:
  // keyPath is the UTF-8 path, for reports; ansiKeyPath the same in the code page.
  WritableKey(RootKey root, const std::string& keyPath, const std::string& ansiKeyPath)
      : path_(keyPath) {
    const LONG result =
        RegCreateKeyExA(nativeRoot(root), ansiKeyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_WRITE, nullptr, &key_, nullptr);
    if (result != ERROR_SUCCESS) {
      throw RegistryError(describeFailure("RegCreateKeyExA", path_, result));
    }
  }
  ~WritableKey() { RegCloseKey(key_); }
  WritableKey(const WritableKey&) = delete;
  WritableKey& operator=(const WritableKey&) = delete;

  HKEY get() const { return key_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  HKEY key_ = nullptr;
};

}  // namespace

void Win32Registry::setString(RootKey root, const std::string& keyPath,
                              const std::string& valueName, const std::string& data) {
  const std::string ansiKeyPath = InCodePage(keyPath);
  const std::string ansiValueName = InCodePage(valueName);
  const std::string ansiData = InCodePage(data);
  const WritableKey key(root, keyPath, ansiKeyPath);
  const LONG result = RegSetValueExA(key.get(), ansiValueName.c_str(), 0, REG_SZ,
                                     reinterpret_cast<const BYTE*>(ansiData.c_str()),
                                     static_cast<DWORD>(ansiData.size() + 1));
  if (result != ERROR_SUCCESS) {
    throw RegistryError(describeFailure("RegSetValueExA", key.path(), result));
  }
}

void Win32Registry::deleteValue(RootKey root, const std::string& keyPath,
                                const std::string& valueName) {
  const std::string ansiKeyPath = InCodePage(keyPath);
  const std::string ansiValueName = InCodePage(valueName);
  const WritableKey key(root, keyPath, ansiKeyPath);
  const LONG result = RegDeleteValueA(key.get(), ansiValueName.c_str());
  // A value that is already absent is as good as deleted.
  if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND) {
    throw RegistryError(describeFailure("RegDeleteValueA", key.path(), result));
  }
}

}  // namespace platform
