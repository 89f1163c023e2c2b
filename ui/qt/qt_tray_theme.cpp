/*
 * Decides, before Qt starts, whether to hide the variables that would make Qt load its KDE
 * platform theme. The environment is checked first. Only if that theme would load is the session
 * bus asked, over a private libdbus connection, whether the status-notifier watcher has a host.
 * The constructor saves and unsets each variable that is present, and the destructor sets them
 * back.
 */
#include "ui/qt/qt_tray_theme.h"

#include <dbus/dbus.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>

namespace ui::qt {

namespace {

// Each blocking call waits this long; StatusNotifierHostOnBus makes at most two, so a silent bus
// costs about two seconds.
constexpr int kAnswerWithinMs = 1000;
constexpr const char* kWatcher = "org.kde.StatusNotifierWatcher";

// The variables by which Qt's desktop detection picks the KDE theme.
constexpr std::array kKdeSessionVariables = {"XDG_CURRENT_DESKTOP", "KDE_FULL_SESSION",
                                             "DESKTOP_SESSION"};

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : std::string();
}

// Matches whole colon-separated entries: for "ubuntu:KDE" the first entry fails, then the entry at
// offset 7 matches, while "KDEX" or "" never match. Looping while start <= size also checks the
// entry after the last colon.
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
  // Any value, even an empty one, means the user chose a theme, and that choice is left alone.
  if (std::getenv("QT_QPA_PLATFORMTHEME") != nullptr) {
    return false;
  }
  return ListsKde(Variable("XDG_CURRENT_DESKTOP")) || !Variable("KDE_FULL_SESSION").empty() ||
         Variable("DESKTOP_SESSION").find("plasma") != std::string::npos;
}

// The answer to a method call with string arguments; nullptr when the call fails or is not
// answered in time.
DBusMessage* Ask(DBusConnection* bus, const char* service, const char* path, const char* interface,
                 const char* method, std::initializer_list<const char*> arguments) {
  DBusMessage* call = dbus_message_new_method_call(service, path, interface, method);
  if (call == nullptr) {
    return nullptr;
  }
  for (const char* argument : arguments) {
    dbus_message_append_args(call, DBUS_TYPE_STRING, &argument, DBUS_TYPE_INVALID);
  }
  DBusError error;
  dbus_error_init(&error);
  // Only whether a reply came matters: the error's text is dropped, and the caller owns and unrefs
  // the reply.
  DBusMessage* reply =
      dbus_connection_send_with_reply_and_block(bus, call, kAnswerWithinMs, &error);
  dbus_error_free(&error);
  dbus_message_unref(call);
  return reply;
}

// The boolean a property Get answered with, in its variant.
bool BooleanProperty(DBusMessage* reply) {
  // A Get reply is one variant; anything else, or a variant that does not hold a boolean, counts
  // as no host.
  DBusMessageIter answer;
  DBusMessageIter value;
  if (!dbus_message_iter_init(reply, &answer) ||
      dbus_message_iter_get_arg_type(&answer) != DBUS_TYPE_VARIANT) {
    return false;
  }
  dbus_message_iter_recurse(&answer, &value);
  if (dbus_message_iter_get_arg_type(&value) != DBUS_TYPE_BOOLEAN) {
    return false;
  }
  dbus_bool_t flag = false;
  dbus_message_iter_get_basic(&value, &flag);
  return flag;
}

}  // namespace

bool StatusNotifierHostOnBus(const std::string& address) {
  if (address.empty()) {
    return false;
  }
  DBusError error;
  dbus_error_init(&error);
  // A private connection to the given address only, so no bus is autolaunched and closing it
  // touches no shared connection.
  DBusConnection* bus = dbus_connection_open_private(address.c_str(), &error);
  bool hosted = false;
  if (bus != nullptr) {
    // Asked with a time limit of our own: a bus that hangs must not hold up the start.
    DBusMessage* reply = Ask(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus", "Hello", {});
    // Hello registers the connection on the bus, which must come before any other call; if it gets
    // no answer, the property is not asked.
    if (reply != nullptr) {
      dbus_message_unref(reply);
      reply = Ask(bus, kWatcher, "/StatusNotifierWatcher", "org.freedesktop.DBus.Properties", "Get",
                  {kWatcher, "IsStatusNotifierHostRegistered"});
    }
    if (reply != nullptr) {
      hosted = BooleanProperty(reply);
      dbus_message_unref(reply);
    }
    // libdbus requires a private connection to be closed before its last reference goes.
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
  }
  dbus_error_free(&error);
  return hosted;
}

TrayCapableTheme::TrayCapableTheme(const std::string& sessionBus) {
  // Nothing is hidden when Qt would not pick the KDE theme or a host already runs; the bus is
  // asked only when the environment points to KDE.
  if (!KdeThemeWouldLoad() || StatusNotifierHostOnBus(sessionBus)) {
    return;
  }
  for (const char* name : kKdeSessionVariables) {
    // The value is copied into hidden_ before unsetenv, which may free the storage getenv pointed
    // to.
    if (const char* value = std::getenv(name)) {
      hidden_.emplace_back(name, value);
      unsetenv(name);
    }
  }
}

TrayCapableTheme::~TrayCapableTheme() {
  // Overwrites the variables with the saved values; with nothing hidden it does nothing.
  for (const auto& [name, value] : hidden_) {
    setenv(name.c_str(), value.c_str(), 1);
  }
}

}  // namespace ui::qt
