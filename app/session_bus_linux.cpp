#include "app/session_bus_linux.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <string>

#include "platform/posix/system_calls.h"

namespace app {
namespace {

// Where the D-Bus libraries look for the user's bus when no address is given.
bool UserBusSocketExists() {
  const std::string runtime = platform::EnvironmentValue("XDG_RUNTIME_DIR");
  if (runtime.empty()) {
    return false;
  }
  struct stat info {};
  return stat((runtime + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace

void RefuseBusAutolaunch() {
  if (platform::EnvironmentValue("DBUS_SESSION_BUS_ADDRESS").empty() && !UserBusSocketExists()) {
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  }
}

}  // namespace app
