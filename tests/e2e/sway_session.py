"""A private Wayland session for the end-to-end tests: sway on its headless backend with a
config file of the test's own, a private runtime folder, optionally a private D-Bus session bus
and swaybar as the status-notifier host. Read and driven through sway's IPC (swaymsg), grim for
what the output shows, and a virtual keyboard and pointer of our own for input.

sway refuses to run as root; run by root, the compositor and its bar run as the unprivileged
user "nobody" and everything else (the program, grim, swaymsg) as root, which may reach their
sockets anyway.
"""

import json
import os
import shutil
import signal
import socket
import struct
import subprocess
import tempfile
import time
import zlib

from desktop import StartedProgram, end_process, processes, wait_until

SCREEN_WIDTH = 1024
SCREEN_HEIGHT = 768
UNPRIVILEGED = 65534  # nobody

BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path={path}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


class Screenshot:
    """What the output shows, as grim captures it: RGB bytes, rows top first."""

    def __init__(self, ppm):
        magic, size, depth, pixels = ppm.split(b"\n", 3)
        if magic != b"P6" or depth != b"255":
            raise AssertionError("grim gave no 8-bit PPM")
        self.width, self.height = map(int, size.split())
        self.rgb = pixels

    def pixel(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self.rgb[at:at + 3])

    def save_png(self, path):
        """For a person to look at."""
        stride = self.width * 3
        raw = b"".join(b"\0" + self.rgb[y * stride:(y + 1) * stride] for y in range(self.height))

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data)))

        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" +
                      chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0,
                                                 0)) +
                      chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class WaylandConnection:
    """A client connection to the compositor, spoken over its socket directly: just enough of
    the wire protocol to bind globals and send requests."""

    def __init__(self, path):
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(path)
        self.received = b""
        self.next_id = 2
        self.registry = self.new_id()
        self.send(1, 1, struct.pack("<I", self.registry))  # wl_display.get_registry
        self.globals = {}
        for sender, opcode, body in self.round_trip():
            if sender == self.registry and opcode == 0:  # wl_registry.global
                name, length = struct.unpack_from("<II", body)
                interface = body[8:8 + length - 1].decode()
                self.globals[interface] = name

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    @staticmethod
    def string(text):
        data = text.encode() + b"\0"
        return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)

    def bind(self, interface, version):
        if interface not in self.globals:
            raise AssertionError(f"the compositor offers no {interface}")
        bound = self.new_id()
        self.send(self.registry, 0, struct.pack("<I", self.globals[interface]) +
                  self.string(interface) + struct.pack("<II", version, bound))
        return bound

    def send(self, target, opcode, body=b"", fds=()):
        message = struct.pack("<II", target, (8 + len(body)) << 16 | opcode) + body
        if fds:
            self.socket.sendmsg([message], [(socket.SOL_SOCKET, socket.SCM_RIGHTS,
                                             struct.pack(f"<{len(fds)}i", *fds))])
        else:
            self.socket.sendall(message)

    def round_trip(self):
        """Everything the compositor sent until it has handled all sent so far."""
        callback = self.new_id()
        self.send(1, 0, struct.pack("<I", callback))  # wl_display.sync
        events = []
        while True:
            while len(self.received) < 8:
                self.read()
            sender, word = struct.unpack_from("<II", self.received)
            size, opcode = word >> 16, word & 0xFFFF
            while len(self.received) < size:
                self.read()
            body, self.received = self.received[8:size], self.received[size:]
            if sender == 1 and opcode == 0:
                raise AssertionError(f"Wayland error: {body!r}")
            if sender == callback:
                return events
            events.append((sender, opcode, body))

    def read(self):
        chunk = self.socket.recv(65536)
        if not chunk:
            raise AssertionError("the compositor closed the connection")
        self.received += chunk

    def close(self):
        self.socket.close()


def stamp():
    return int(time.monotonic() * 1000) & 0xFFFFFFFF


class VirtualPointer:
    """A pointer device of our own (wlroots' virtual-pointer protocol). While it is connected the
    seat has a pointer, so clients get pointer events; the headless backend has no input devices
    of its own."""

    BUTTONS = {1: 0x110, 2: 0x112, 3: 0x111}  # left, middle, right (linux/input-event-codes)

    def __init__(self, connection):
        self.connection = connection
        manager = connection.bind("zwlr_virtual_pointer_manager_v1", 1)
        self.pointer = connection.new_id()
        # create_virtual_pointer(seat: none, that is the default seat; id)
        connection.send(manager, 0, struct.pack("<II", 0, self.pointer))
        connection.round_trip()

    def move(self, x, y):
        self.connection.send(self.pointer, 1, struct.pack("<IIIII", stamp(), x, y, SCREEN_WIDTH,
                                                          SCREEN_HEIGHT))
        self.connection.send(self.pointer, 4, struct.pack("<I", stamp()))  # frame
        self.connection.round_trip()

    def button(self, button, pressed):
        self.connection.send(self.pointer, 2, struct.pack("<III", stamp(), self.BUTTONS[button],
                                                          1 if pressed else 0))
        self.connection.send(self.pointer, 4, struct.pack("<I", stamp()))
        self.connection.round_trip()


class VirtualKeyboard:
    """A keyboard of our own (the virtual-keyboard protocol) with the ordinary US layout, kept
    for the whole session: a keyboard made afresh for every key (as wtype does) brings a new
    keymap each time, which a client may apply only after the key it came with."""

    KEYMAP = ('xkb_keymap {\n'
              '  xkb_keycodes { include "evdev+aliases(qwerty)" };\n'
              '  xkb_types { include "complete" };\n'
              '  xkb_compat { include "complete" };\n'
              '  xkb_symbols { include "pc+us+inet(evdev)" };\n'
              '};\n')
    # Evdev key codes (linux/input-event-codes) by xkb key name.
    CODES = {
        **{letter: code for code, letter in enumerate("qwertyuiop", 16)},
        **{letter: code for code, letter in enumerate("asdfghjkl", 30)},
        **{letter: code for code, letter in enumerate("zxcvbnm", 44)},
        **{digit: code for code, digit in enumerate("1234567890", 2)},
        "Escape": 1, "BackSpace": 14, "Tab": 15, "Return": 28, "space": 57, "F4": 62,
        "Home": 102, "Up": 103, "Left": 105, "Right": 106, "End": 107, "Down": 108,
        "period": 52,
    }
    MODIFIERS = {"shift": (42, 1), "ctrl": (29, 4), "alt": (56, 8)}  # key code, mask

    def __init__(self, connection):
        self.connection = connection
        seat = connection.bind("wl_seat", 1)
        manager = connection.bind("zwp_virtual_keyboard_manager_v1", 1)
        self.keyboard = connection.new_id()
        connection.send(manager, 0, struct.pack("<II", seat, self.keyboard))
        keymap = self.KEYMAP.encode() + b"\0"
        read_end = os.memfd_create("velmora-keymap")
        os.write(read_end, keymap)
        # keymap(format: xkb v1, fd, size)
        connection.send(self.keyboard, 0, struct.pack("<II", 1, len(keymap)), fds=[read_end])
        os.close(read_end)
        connection.round_trip()

    def press(self, code, pressed):
        self.connection.send(self.keyboard, 1, struct.pack("<III", stamp(), code,
                                                           1 if pressed else 0))

    def modifiers(self, mask):
        self.connection.send(self.keyboard, 2, struct.pack("<IIII", mask, 0, 0, 0))

    def chord(self, name, modifiers=()):
        """One key, uppercase letters with shift, with the modifiers held around it."""
        if len(name) == 1 and name.isupper():
            name, modifiers = name.lower(), (*modifiers, "shift")
        mask = 0
        for modifier in modifiers:
            code, bit = self.MODIFIERS[modifier]
            self.press(code, True)
            mask |= bit
            self.modifiers(mask)
        self.press(self.CODES[name], True)
        self.press(self.CODES[name], False)
        for modifier in reversed(modifiers):
            code, bit = self.MODIFIERS[modifier]
            self.press(code, False)
            mask &= ~bit
            self.modifiers(mask)
        self.connection.round_trip()


class SwaySession:
    """Headless sway with the given config lines, stopped at close(). With bus, a private D-Bus
    session bus for everything started here; with bar, swaybar on it hosts status-notifier
    items (it is the watcher too)."""

    def __init__(self, config_lines=(), bus=False, bar=False):
        self.runtime = tempfile.mkdtemp(prefix="velmora-sway-")
        self.home = tempfile.mkdtemp(prefix="velmora-sway-home-")
        self.as_root = os.geteuid() == 0
        for folder in (self.runtime, self.home):
            os.chmod(folder, 0o700)
            if self.as_root:
                os.chown(folder, UNPRIVILEGED, UNPRIVILEGED)
        self.bus = None
        self.input = None
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.runtime,
            "XDG_CONFIG_DIRS": os.path.join(self.home, "xdg"),
            "LANG": "C.UTF-8",
        }
        if bus or bar:
            self.start_bus()
        lines = [f"output HEADLESS-1 resolution {SCREEN_WIDTH}x{SCREEN_HEIGHT}",
                 "xwayland disable",
                 *config_lines]
        if bar:
            lines += ["bar {", "  position bottom", "  tray_output *", "}"]
        self.config = os.path.join(self.home, "sway.config")
        with open(self.config, "w") as out:
            out.write("\n".join(lines) + "\n")
        self.log = open(os.path.join(self.home, "sway.log"), "wb")
        self.sway = subprocess.Popen(
            self.unprivileged(["sway", "-c", self.config]),
            env={**self.env, "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1"},
            stdout=self.log, stderr=subprocess.STDOUT)
        try:
            display = wait_until(lambda: self.socket_named("wayland-"), what="sway's socket")
            ipc = wait_until(lambda: self.socket_named("sway-ipc."), what="sway's IPC socket")
            self.env["WAYLAND_DISPLAY"] = display
            self.env["SWAYSOCK"] = os.path.join(self.runtime, ipc)
            wait_until(lambda: self.outputs(), what="sway's output")
            if bar:
                # As in a session whose programs start once the bar is up.
                wait_until(self.watcher_runs, what="swaybar's status-notifier watcher")
            self.input = WaylandConnection(os.path.join(self.runtime, display))
            self.pointer = VirtualPointer(self.input)
            self.keyboard = VirtualKeyboard(self.input)
        except AssertionError:
            self.close()
            raise

    def unprivileged(self, argv):
        if not self.as_root:
            return argv
        return ["setpriv", f"--reuid={UNPRIVILEGED}", f"--regid={UNPRIVILEGED}",
                "--clear-groups", *argv]

    def socket_named(self, prefix):
        for name in os.listdir(self.runtime):
            if name.startswith(prefix) and not name.endswith(".lock"):
                return name
        return None

    def start_bus(self):
        config = os.path.join(self.home, "bus.conf")
        with open(config, "w") as out:
            out.write(BUS_CONFIG.format(path=os.path.join(self.home, "bus")))
        self.bus = subprocess.Popen(["dbus-daemon", "--nofork", "--print-address",
                                     f"--config-file={config}"], stdout=subprocess.PIPE,
                                    stderr=subprocess.DEVNULL, env=self.env)
        address = self.bus.stdout.readline().decode().strip()
        self.bus.stdout.close()
        if not address:
            raise AssertionError("dbus-daemon gave no address")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def close(self):
        if self.input is not None:
            self.input.close()
        bars = self.bar_pids() if self.sway.poll() is None else []
        for process in (self.sway, self.bus):
            end_process(process)
        for pid in bars:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        self.log.close()
        shutil.rmtree(self.runtime, ignore_errors=True)
        shutil.rmtree(self.home, ignore_errors=True)

    def sway_log(self):
        with open(os.path.join(self.home, "sway.log"), errors="replace") as log:
            return log.read()

    # --- sway's IPC

    def swaymsg(self, *argv, kind=None):
        command = ["swaymsg", "-r"] + (["-t", kind] if kind else []) + list(argv)
        out = subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=20)
        return json.loads(out.stdout) if out.stdout.strip() else None

    def outputs(self):
        return self.swaymsg(kind="get_outputs")

    def views(self):
        """Every window sway manages (tiled or floating), as get_tree's nodes."""
        found = []

        def walk(node):
            if node.get("type") in ("con", "floating_con") and (
                    node.get("app_id") is not None or node.get("window") is not None):
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(self.swaymsg(kind="get_tree"))
        return found

    def watcher_runs(self):
        # Asked of the bus itself: busctl's "status" wants the owner's credentials, which newer
        # busctl cannot read from a bus that is not systemd's.
        out = subprocess.run(["busctl", "--user", "call", "org.freedesktop.DBus",
                              "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner", "s",
                              "org.kde.StatusNotifierWatcher"],
                             env=self.env, capture_output=True, text=True, timeout=20)
        return out.returncode == 0 and out.stdout.split() == ["b", "true"]

    def bar_pids(self):
        """The process ids of the swaybar instances of this session (sway starts them detached,
        so they are known by their name and the IPC socket sway gave them)."""
        return processes("swaybar", f"SWAYSOCK={self.env['SWAYSOCK']}")

    # --- output and input

    def screenshot(self):
        data = subprocess.run(["grim", "-t", "ppm", "-"], env=self.env, check=True,
                              capture_output=True, timeout=20).stdout
        return Screenshot(data)

    def key(self, *keys):
        """Each key is a name as xkb spells it ("Escape", "Down", "r", "R") or a chord
        "ctrl+r"."""
        for key in keys:
            *modifiers, name = key.split("+")
            self.keyboard.chord(name, modifiers)
            time.sleep(0.05)

    def click(self, x, y, button=1):
        self.pointer.move(x, y)
        time.sleep(0.1)
        self.pointer.button(button, True)
        self.pointer.button(button, False)
        # Apart from the next click: no double click.
        time.sleep(0.5)


class WaylandProgram(StartedProgram):
    """The real program, copied into folder and started there as a client of the session, with
    the session's variables changed by variables (a value of None removes one)."""

    # The status-notifier icon on swaybar: the only item, at the right end of the bottom bar.
    TRAY_ICON = (SCREEN_WIDTH - 12, SCREEN_HEIGHT - 12)

    def __init__(self, session, folder, executable, variables=None):
        self.session = session
        self.env = dict(session.env)
        for name, value in (variables or {}).items():
            if value is None:
                self.env.pop(name, None)
            else:
                self.env[name] = value
        super().__init__(folder, executable, self.env, os.path.join(session.home, "velmora.log"))

    def views(self):
        return [v for v in self.session.views() if v.get("pid") == self.process.pid]

    def main_view(self):
        for view in self.views():
            if view.get("name") == "Velmora" and view["window_rect"]["width"] == 321:
                return view
        return None

    def on_screen(self):
        return self.main_view() is not None

    def window_point(self, x, y):
        view = self.main_view()
        return (view["rect"]["x"] + view["window_rect"]["x"] + x,
                view["rect"]["y"] + view["window_rect"]["y"] + y)

    def other_views(self):
        """The program's windows besides the main one (a menu with no window to belong to
        becomes one of these)."""
        main = self.main_view()
        return [v for v in self.views() if main is None or v["id"] != main["id"]]

    def status_notifier_items(self):
        """The items the watcher holds, as "bus name/path"."""
        out = subprocess.run(
            ["busctl", "--user", "--json=short", "get-property", "org.kde.StatusNotifierWatcher",
             "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher",
             "RegisteredStatusNotifierItems"],
            env=self.session.env, capture_output=True, text=True, timeout=20)
        return json.loads(out.stdout)["data"] if out.returncode == 0 else []

    def item_property(self, name):
        """A property of the program's one status-notifier item, as busctl's JSON gives it."""
        service, _, path = self.status_notifier_items()[0].partition("/")
        out = subprocess.run(["busctl", "--user", "--json=short", "get-property", service,
                              "/" + path, "org.kde.StatusNotifierItem", name],
                             env=self.session.env, capture_output=True, text=True, check=True,
                             timeout=20)
        return json.loads(out.stdout)["data"]

    def icon_drawn(self):
        """Whether swaybar shows an icon at the tray's place (the bar itself is black there)."""
        shot = self.session.screenshot()
        x, y = self.TRAY_ICON
        return any(shot.pixel(x + dx, y + dy) != (0, 0, 0)
                   for dx in range(-4, 5, 2) for dy in range(-4, 5, 2))

    def wait_in_tray(self):
        wait_until(lambda: len(self.status_notifier_items()) == 1, what="the tray item")
        wait_until(self.icon_drawn, what="swaybar to draw the icon")
        wait_until(lambda: not self.on_screen(), what="the window to go to the tray")

    def open_tray_menu(self):
        """A right click on the icon; the menu's window, or None when it opened as a popup.
        swaybar asks the item to show its own menu. While the main window is on screen Qt
        makes the menu a popup of it; otherwise, with no window to belong to, the menu is a
        window of its own."""
        before = {v["id"] for v in self.other_views()}
        if self.on_screen():
            shown = self.session.screenshot().rgb
            self.session.click(*self.TRAY_ICON, button=3)
            wait_until(lambda: self.session.screenshot().rgb != shown, what="the menu")
            time.sleep(0.3)
            return None
        self.session.click(*self.TRAY_ICON, button=3)
        menu = wait_until(lambda: [v for v in self.other_views() if v["id"] not in before],
                          what="the tray icon's menu")[0]
        wait_until(lambda: [v for v in self.other_views() if v["id"] == menu["id"] and
                            v["focused"]], what="the menu to have the keyboard")
        # Mapped and focused is not yet drawn and ready: Qt takes keys once it has shown it.
        time.sleep(0.3)
        return menu

    def choose_from_tray(self, access_key):
        menu = self.open_tray_menu()
        self.session.key(access_key)
        if menu is not None:
            wait_until(lambda: menu["id"] not in {v["id"] for v in self.other_views()},
                       what="the menu to close")

    def restore(self):
        self.choose_from_tray("r")
        return wait_until(self.main_view, what="the window to come back")
