/*
 * Saves each variable's earlier value, or its absence, before changing it, and puts all back at
 * destruction.
 */
#include "tests/backend/posix/scoped_environment.h"

#include <stdlib.h>

namespace testing_backend {

ScopedEnvironment::~ScopedEnvironment() {
  // Reverse order leaves the first saved value when a name was set twice.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (it->second) {
      setenv(it->first.c_str(), it->second->c_str(), 1);
    } else {
      unsetenv(it->first.c_str());
    }
  }
}

void ScopedEnvironment::set(const std::string& name, const std::string& value) {
  const char* old = getenv(name.c_str());
  saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  if (value.empty()) {
    unsetenv(name.c_str());
  } else {
    setenv(name.c_str(), value.c_str(), 1);
  }
}

}  // namespace testing_backend
