// Takes the right to write away from everyone on one HKEY_LOCAL_MACHINE key, as a machine does
// for users who are not administrators, and gives it back at the end.
#pragma once

#include <string>
#include <vector>

namespace velmora_test {

class KeyWriteLock {
 public:
  // keyPath must exist under HKEY_LOCAL_MACHINE.
  explicit KeyWriteLock(const std::string& keyPath);
  ~KeyWriteLock();
  KeyWriteLock(const KeyWriteLock&) = delete;
  KeyWriteLock& operator=(const KeyWriteLock&) = delete;

 private:
  std::string keyPath_;
  std::vector<unsigned char> savedDescriptor_;
};

}  // namespace velmora_test
