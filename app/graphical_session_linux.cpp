#include "app/graphical_session_linux.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/posix/system_calls.h"

// Xlib after Qt: its macros break Qt's headers.
#include <X11/Xlib.h>

namespace app {

namespace {

// Whether a Wayland compositor answers at the socket that WAYLAND_DISPLAY names (a bare name is
// taken in XDG_RUNTIME_DIR): it must take a connection and answer a first request within a
// moment. Qt's Wayland platform would wait for that answer for ever, and end the program
// by itself should the connection break.
bool WaylandAnswers(const std::string& display) {
  const std::string path =
      display[0] == '/' ? display : platform::EnvironmentValue("XDG_RUNTIME_DIR") + "/" + display;
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) {
    return false;
  }
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, path.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return false;
  }
  bool answered = false;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    // wl_display.sync (object 1, request 0, 12 bytes) with new callback 2; every compositor
    // answers it with the callback's "done".
    const std::uint32_t sync[3] = {1, 12u << 16, 2};
    pollfd reply{fd, POLLIN, 0};
    char answer[64];
    answered = ::send(fd, sync, sizeof sync, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof sync) &&
               ::poll(&reply, 1, 2000) == 1 && ::recv(fd, answer, sizeof answer, 0) > 0;
  }
  ::close(fd);
  return answered;
}

// What was read and tried, for the user.
struct Attempt {
  bool mayWork = false;
  std::string tried;
};

// Whether a display can be had: an X server that lets this program in, or a Wayland compositor
// that Qt then tries.
Attempt TryGraphicalSession() {
  const std::string platform = platform::EnvironmentValue("QT_QPA_PLATFORM");
  if (!platform.empty() && platform.rfind("xcb", 0) != 0 && platform.rfind("wayland", 0) != 0) {
    return {true, "Qt could not start its platform QT_QPA_PLATFORM=" + platform};
  }
  const std::string x = platform::EnvironmentValue("DISPLAY");
  const std::string wayland = platform::EnvironmentValue("WAYLAND_DISPLAY");
  std::string tried;
  if (x.empty()) {
    tried = "DISPLAY is not set";
  } else if (Display* display = XOpenDisplay(x.c_str())) {
    XCloseDisplay(display);
    return {true, "Qt could not start on the X server at DISPLAY=" + x};
  } else {
    tried = "no X server at DISPLAY=" + x + " answered or let this program in";
  }
  if (wayland.empty()) {
    return {false, tried + ", and WAYLAND_DISPLAY is not set"};
  }
  if (WaylandAnswers(wayland)) {
    return {true,
            tried + ", and Qt could start none of its platforms for WAYLAND_DISPLAY=" + wayland};
  }
  return {false, tried + ", and no Wayland compositor answers at WAYLAND_DISPLAY=" + wayland};
}

[[noreturn]] void NoGraphicalSession(const std::string& tried) {
  std::fprintf(stderr, "velmora: this program needs a graphical session: %s.\n", tried.c_str());
  std::_Exit(1);
}

// What was tried before Qt started, for the report should Qt fail after all.
std::string triedBeforeQt;
QtMessageHandler previousHandler = nullptr;

// While Qt starts: should it still find no display it can use, it ends the program in the same
// plain way instead of aborting.
void StartUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    NoGraphicalSession(triedBeforeQt);
  }
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

std::string RequireGraphicalSession() {
  const Attempt attempt = TryGraphicalSession();
  if (!attempt.mayWork) {
    NoGraphicalSession(attempt.tried);
  }
  return attempt.tried;
}

QtStartGuard::QtStartGuard(std::string tried) {
  triedBeforeQt = std::move(tried);
  previousHandler = qInstallMessageHandler(StartUpMessage);
}

QtStartGuard::~QtStartGuard() {
  qInstallMessageHandler(previousHandler);
}

}  // namespace app
