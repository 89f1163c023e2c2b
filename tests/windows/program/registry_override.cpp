/*
 * Sets one registry value for the lifetime of a RegistryOverride and puts the earlier state back
 * when it is destroyed. The constructor opens or creates the key, saves any existing value's type
 * and bytes in previous_, and then writes the new value. The destructor either writes previous_
 * back or deletes the value if there was none before. StringValue builds REG_SZ data for the
 * constructor.
 */
#include "tests/windows/program/registry_override.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

namespace probe {

namespace {

// Made when missing: a fresh prefix may not hold every key yet.
HKEY OpenKey(HKEY root, const std::string& keyPath) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(root, keyPath.c_str(), 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                      nullptr, &key, nullptr) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot open " + keyPath);
  }
  return key;
}

// An empty name becomes null, which the registry calls treat as the key's default value.
const char* ValueName(const std::string& name) {
  return name.empty() ? nullptr : name.c_str();
}

}  // namespace

RegistryValue StringValue(const std::string& value) {
  const auto* bytes = reinterpret_cast<const BYTE*>(value.c_str());
  // Adding one keeps the terminating zero that REG_SZ data carries, so "ab" gives 3 bytes.
  return {REG_SZ, std::vector<BYTE>(bytes, bytes + value.size() + 1)};
}

RegistryOverride::RegistryOverride(HKEY root, std::string keyPath, std::string name,
                                   const RegistryValue& value)
    : root_(root), keyPath_(std::move(keyPath)), name_(std::move(name)) {
  HKEY key = OpenKey(root_, keyPath_);
  DWORD previousType = 0;
  DWORD size = 0;
  // The first query has no buffer and only fills in the type and size. If the value is missing,
  // previous_ stays empty, and the destructor then deletes the value instead of writing it back.
  if (RegQueryValueExA(key, ValueName(name_), nullptr, &previousType, nullptr, &size) ==
      ERROR_SUCCESS) {
    RegistryValue previous{previousType, std::vector<BYTE>(size)};
    RegQueryValueExA(key, ValueName(name_), nullptr, nullptr, previous.data.data(), &size);
    // This trims the data to the size that the second query reported.
    previous.data.resize(size);
    previous_ = std::move(previous);
  }
  const LONG set = RegSetValueExA(key, ValueName(name_), 0, value.type, value.data.data(),
                                  static_cast<DWORD>(value.data.size()));
  // The key is closed before the throw, so a failed set does not keep the handle open.
  RegCloseKey(key);
  if (set != ERROR_SUCCESS) {
    throw std::runtime_error("cannot set " + keyPath_ + "\\" + name_);
  }
}

RegistryOverride::~RegistryOverride() {
  HKEY key = nullptr;
  // A destructor must not throw, so failures go through gtest instead. The key is opened here, not
  // created.
  if (RegOpenKeyExA(root_, keyPath_.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) {
    ADD_FAILURE() << "cannot give back " << keyPath_ << "\\" << name_;
    return;
  }
  const LONG restored =
      previous_ ? RegSetValueExA(key, ValueName(name_), 0, previous_->type, previous_->data.data(),
                                 static_cast<DWORD>(previous_->data.size()))
                : RegDeleteValueA(key, ValueName(name_));
  RegCloseKey(key);
  EXPECT_EQ(restored, ERROR_SUCCESS) << "giving back " << keyPath_ << "\\" << name_;
}

}  // namespace probe
