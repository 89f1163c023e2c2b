#include "ui/qt/qt_tray_theme.h"

#include <dbus/dbus.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace ui::qt {

namespace {

constexpr int kAnswerWithinMs = 1000;

// The variables by which Qt's desktop detection picks the KDE theme.
constexpr std::array kKdeSessionVariables = {"XDG_CURRENT_DESKTOP", "KDE_FULL_SESSION",
                                             "DESKTOP_SESSION"};

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : std::string();
}

bool ListsKde(const std::string& desktops) {
  std::size_t start = 0;
  while (start <= desktops.size()) {
    const std::size_t end = std::min(desktops.find(':', start), desktops.size());
    if (desktops.compare(start, end - start, "KDE") == 0) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

bool KdeThemeWouldLoad() {
  if (std::getenv("QT_QPA_PLATFORMTHEME") != nullptr) {
    return false;
  }
  return ListsKde(Variable("XDG_CURRENT_DESKTOP")) || !Variable("KDE_FULL_SESSION").empty() ||
         Variable("DESKTOP_SESSION").find("plasma") != std::string::npos;
}

// The session bus's address as libdbus would find it, but never one to autolaunch.
std::string SessionBusAddress() {
  std::string address = Variable("DBUS_SESSION_BUS_ADDRESS");
  if (!address.empty()) {
    return address;
  }
  const std::string runtime = Variable("XDG_RUNTIME_DIR");
  struct stat socket {};
  if (!runtime.empty() && stat((runtime + "/bus").c_str(), &socket) == 0 &&
      S_ISSOCK(socket.st_mode)) {
    return "unix:path=" + runtime + "/bus";
  }
  return {};
}

// The bus's answer to one of its own methods, with an optional string argument; nullptr when it
// fails or does not answer in time.
DBusMessage* AskBus(DBusConnection* bus, const char* method, const char* argument) {
  DBusMessage* call = dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                   "org.freedesktop.DBus", method);
  if (call == nullptr) {
    return nullptr;
  }
  if (argument != nullptr) {
    dbus_message_append_args(call, DBUS_TYPE_STRING, &argument, DBUS_TYPE_INVALID);
  }
  DBusError error;
  dbus_error_init(&error);
  DBusMessage* reply =
      dbus_connection_send_with_reply_and_block(bus, call, kAnswerWithinMs, &error);
  dbus_error_free(&error);
  dbus_message_unref(call);
  return reply;
}

}  // namespace

bool StatusNotifierWatcherOnSessionBus() {
  const std::string address = SessionBusAddress();
  if (address.empty()) {
    return false;
  }
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* bus = dbus_connection_open_private(address.c_str(), &error);
  bool owned = false;
  if (bus != nullptr) {
    // Asked with a time limit of our own: a bus that hangs must not hold up the start.
    DBusMessage* reply = AskBus(bus, "Hello", nullptr);
    if (reply != nullptr) {
      dbus_message_unref(reply);
      reply = AskBus(bus, "NameHasOwner", "org.kde.StatusNotifierWatcher");
    }
    if (reply != nullptr) {
      dbus_bool_t answer = false;
      owned =
          dbus_message_get_args(reply, nullptr, DBUS_TYPE_BOOLEAN, &answer, DBUS_TYPE_INVALID) &&
          answer;
      dbus_message_unref(reply);
    }
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
  }
  dbus_error_free(&error);
  return owned;
}

TrayCapableTheme::TrayCapableTheme() {
  if (!KdeThemeWouldLoad() || StatusNotifierWatcherOnSessionBus()) {
    return;
  }
  for (const char* name : kKdeSessionVariables) {
    if (const char* value = std::getenv(name)) {
      hidden_.emplace_back(name, value);
      unsetenv(name);
    }
  }
}

TrayCapableTheme::~TrayCapableTheme() {
  for (const auto& [name, value] : hidden_) {
    setenv(name.c_str(), value.c_str(), 1);
  }
}

}  // namespace ui::qt
