/*
 * MemoryRegistry's writes and deletes act on one map keyed by keyPath, a backslash and valueName;
 * the root key is ignored.
 */
#include "tests/backend/recording_services.h"

namespace testing_backend {

void MemoryRegistry::setString(platform::RootKey, const std::string& keyPath,
                               const std::string& valueName, const std::string& data) {
  // When denied, it throws before counting or changing anything.
  if (denied) {
    throw platform::RegistryError("access denied");
  }
  ++writes;
  values[keyPath + "\\" + valueName] = data;
}

void MemoryRegistry::deleteValue(platform::RootKey, const std::string& keyPath,
                                 const std::string& valueName) {
  if (denied) {
    throw platform::RegistryError("access denied");
  }
  ++deletes;
  values.erase(keyPath + "\\" + valueName);
}

}  // namespace testing_backend
