"""A private status-notifier session for the end-to-end tests: an X desktop without trayer, its
own session bus (dbus-daemon, found through DBUS_SESSION_BUS_ADDRESS) and its own XDG folders,
with Debian's lxqt-panel as the host. The panel runs only its status-notifier plugin, which
also owns org.kde.StatusNotifierWatcher, so stopping the panel takes the watcher with it.

SessionBus, Item and wait_for_item stand on their own: any desktop of the tests that starts a
SessionBus can find and drive the program's item with them. The bus is read and driven with
busctl's JSON output, each call from an argument vector.
"""

import json
import os
import signal
import subprocess

from desktop import Program, XDesktop, wait_until

WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"

PANEL_CONFIG = """[General]
__userfile__=true
panels=panel1

[panel1]
plugins=statusnotifier
position=Bottom
desktop=0

[statusnotifier]
type=statusnotifier
alignment=Left
"""


def plain(value):
    """busctl's JSON with every variant unwrapped to its value."""
    if isinstance(value, dict) and set(value) == {"type", "data"}:
        return plain(value["data"])
    if isinstance(value, dict):
        return {key: plain(item) for key, item in value.items()}
    if isinstance(value, list):
        return [plain(item) for item in value]
    return value


class MenuEntry:
    """One entry of an exported menu: its id, label, shortcut (a list of key lists) and kind."""

    def __init__(self, layout):
        self.id, properties, _ = layout
        self.label = properties.get("label", "")
        self.shortcut = properties.get("shortcut", [])
        self.kind = properties.get("type", "standard")
        self.visible = properties.get("visible", True)
        self.enabled = properties.get("enabled", True)


class BusClient:
    """A session bus read and driven with busctl, at the address env gives."""

    def __init__(self, env):
        self.env = env

    def busctl(self, *args):
        """busctl's answer as plain data ([] for a call that returns nothing), or None when the
        call failed."""
        done = subprocess.run(["busctl", "--address=" + self.env["DBUS_SESSION_BUS_ADDRESS"],
                               "--json=short", "--", *map(str, args)], env=self.env,
                              capture_output=True, text=True, timeout=10)
        if done.returncode != 0:
            return None
        return plain(json.loads(done.stdout)) if done.stdout.strip() else []

    def property(self, service, path, interface, name):
        return self.busctl("get-property", service, path, interface, name)

    def call(self, service, path, interface, method, signature="", *args):
        """The method's results as a list; fails when the call fails."""
        answer = self.busctl("call", service, path, interface, method,
                             *([signature, *args] if signature else []))
        if answer is None:
            raise AssertionError(f"{interface}.{method} on {service} failed")
        return answer

    def names(self):
        return self.call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                         "org.freedesktop.DBus", "ListNames")[0]

    def pid_of(self, name):
        """The process that owns name, or None when nobody does."""
        answer = self.busctl("call", "org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus", "GetConnectionUnixProcessID", "s", name)
        return answer[0] if answer else None

    def names_of(self, pid):
        """The unique names (connections) that process pid has on the bus."""
        return [name for name in self.names() if name.startswith(":") and
                self.pid_of(name) == pid]

    def watcher_running(self):
        return WATCHER in self.names()

    def host_registered(self):
        return bool(self.property(WATCHER, WATCHER_PATH, WATCHER,
                                  "IsStatusNotifierHostRegistered"))

    def registered_items(self):
        """The watcher's RegisteredStatusNotifierItems, or [] when no watcher runs."""
        return self.property(WATCHER, WATCHER_PATH, WATCHER,
                             "RegisteredStatusNotifierItems") or []


class SessionBus(BusClient):
    """A dbus-daemon session bus of its own in folder runtime, announced to every program started
    with env through DBUS_SESSION_BUS_ADDRESS. Any desktop of the tests can hold one (close()
    ends it)."""

    def __init__(self, runtime, env):
        super().__init__(env)
        self.daemon = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile",
             "--address=unix:path=" + os.path.join(runtime, "bus"), "--print-address=1"],
            env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        address = self.daemon.stdout.readline().decode().strip()
        if not address:
            raise AssertionError("dbus-daemon did not start")
        env["DBUS_SESSION_BUS_ADDRESS"] = address

    def close(self):
        if self.daemon.poll() is None:
            self.daemon.kill()
            self.daemon.wait()
        self.daemon.stdout.close()


class SniDesktop(XDesktop):
    """Xvfb, a session bus and, once start_host() has run, lxqt-panel; stopped at close()."""

    def __init__(self):
        super().__init__(tray_host=False)
        self.panel = None
        config = os.path.join(self.runtime, "config")
        os.makedirs(os.path.join(config, "lxqt"))
        with open(os.path.join(config, "lxqt", "panel.conf"), "w") as out:
            out.write(PANEL_CONFIG)
        self.env["XDG_CONFIG_HOME"] = config
        self.env["XDG_DATA_HOME"] = os.path.join(self.runtime, "data")
        self.env["XDG_CACHE_HOME"] = os.path.join(self.runtime, "cache")
        os.chmod(self.runtime, 0o700)
        self.bus = SessionBus(self.runtime, self.env)

    def close(self):
        if self.panel is not None and self.panel.poll() is None:
            self.panel.kill()
            self.panel.wait()
        self.bus.close()
        super().close()

    def start_host(self):
        """Starts lxqt-panel and waits until its watcher has a host registered."""
        self.panel = subprocess.Popen(["lxqt-panel"], env=self.env, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
        wait_until(self.bus.host_registered, timeout=20,
                   what="lxqt-panel's status-notifier host")

    def stop_host(self, crash=False):
        """Ends the panel, with SIGKILL when crash is true, and waits for its watcher to go."""
        self.panel.send_signal(signal.SIGKILL if crash else signal.SIGTERM)
        self.panel.wait(timeout=10)
        self.panel = None
        wait_until(lambda: not self.bus.watcher_running(), what="the watcher to go")

    def host_panel(self):
        for w in self.windows():
            if w.cls == "lxqt-panel" and w.name == "LXQt Panel" and self.viewable(w.id):
                return w
        return None

    def host_menus(self):
        """The panel's other windows on screen: the item menus it draws itself."""
        return [w for w in self.windows() if w.cls == "lxqt-panel" and w.name != "LXQt Panel"
                and self.viewable(w.id)]


class Item:
    """A status-notifier item as the watcher lists it: "service/path" or a bare service."""

    def __init__(self, bus, registered):
        self.bus = bus
        service, slash, path = registered.partition("/")
        self.service = service
        self.path = slash + path if slash else "/StatusNotifierItem"

    def property(self, name):
        return self.bus.property(self.service, self.path, ITEM, name)

    def call(self, method, signature="", *args):
        return self.bus.call(self.service, self.path, ITEM, method, signature, *args)

    def owner_pid(self):
        return self.bus.pid_of(self.service)

    def menu_path(self):
        return self.property("Menu")

    def menu(self):
        """The top level of the exported menu, entry by entry, in order."""
        _, (_, _, children) = self.bus.call(self.service, self.menu_path(), MENU, "GetLayout",
                                            "iias", 0, -1, 0)
        return [MenuEntry(child) for child in children]

    def choose(self, label):
        """Sends the host's "clicked" event for the entry labelled label."""
        entry = [e for e in self.menu() if e.label == label][0]
        self.bus.call(self.service, self.menu_path(), MENU, "Event", "isvu", entry.id, "clicked",
                      "s", "", 0)


def wait_for_item(bus, pid):
    """The one item registered by process pid, once the watcher lists it."""
    def mine():
        return [item for item in (Item(bus, r) for r in bus.registered_items())
                if item.owner_pid() == pid]
    items = wait_until(mine, what="the program's status-notifier item")
    if len(items) != 1:
        raise AssertionError(f"expected one item of the program, not {len(items)}")
    return items[0]


class StatusNotifierProgram(Program):
    """The program on the X desktop whose icon is a status-notifier item on bus (a host of the
    desktop's own shows it): the tray's choices go through the item's exported menu."""

    LABELS = {"r": "Restaurar", "m": "Minimizar", "f": "Fechar"}

    def __init__(self, bus, *arguments):
        super().__init__(*arguments)
        self.bus = bus

    def item(self):
        return wait_for_item(self.bus, self.process.pid)

    def tray_icon(self):
        return None

    def wait_in_tray(self):
        self.item()
        wait_until(lambda: self.main_window() is not None and not self.on_screen(),
                   what="the window to go to the tray")

    def choose_from_tray(self, access_key):
        self.item().choose(self.LABELS[access_key])
