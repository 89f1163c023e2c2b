// Takes the right to write away from everyone on one HKEY_LOCAL_MACHINE key, as a machine does
// for users who are not administrators, and gives it back at the end.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velmora_test {

class KeyWriteLock {
 public:
  // keyPath must exist under HKEY_LOCAL_MACHINE; throws std::runtime_error when the lock cannot
  // be set. reportUnlockFailure hears of it when the right cannot be given back.
  KeyWriteLock(const std::string& keyPath,
               std::function<void(const std::string&)> reportUnlockFailure);
  ~KeyWriteLock();
  KeyWriteLock(const KeyWriteLock&) = delete;
  KeyWriteLock& operator=(const KeyWriteLock&) = delete;

 private:
  std::string keyPath_;
  std::vector<unsigned char> savedDescriptor_;
  std::function<void(const std::string&)> reportUnlockFailure_;
};

}  // namespace velmora_test
