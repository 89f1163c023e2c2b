#include "app/session_bus_linux.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <string>

#include "platform/posix/system_calls.h"

namespace app {
namespace {

// Where the D-Bus libraries look for the user's bus when no address is given, if a socket is
// there.
std::string UserBusAddress() {
  const std::string runtime = platform::EnvironmentValue("XDG_RUNTIME_DIR");
  if (runtime.empty()) {
    return {};
  }
  struct stat info {};
  const std::string socket = runtime + "/bus";
  if (stat(socket.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) {
    return {};
  }
  return "unix:path=" + socket;
}

}  // namespace

std::string RefuseBusAutolaunch() {
  const std::string given = platform::EnvironmentValue("DBUS_SESSION_BUS_ADDRESS");
  if (!given.empty()) {
    return given;
  }
  std::string user = UserBusAddress();
  if (user.empty()) {
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  }
  return user;
}

}  // namespace app
