#include "app/session_bus_linux.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <string>

namespace app {
namespace {

bool IsSet(const char* value) {
  return value != nullptr && value[0] != '\0';
}

// Where the D-Bus libraries look for the user's bus when no address is given.
bool UserBusSocketExists() {
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  if (!IsSet(runtime)) {
    return false;
  }
  struct stat info {};
  return stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace

void RefuseBusAutolaunch() {
  if (!IsSet(getenv("DBUS_SESSION_BUS_ADDRESS")) && !UserBusSocketExists()) {
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  }
}

}  // namespace app
