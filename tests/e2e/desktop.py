"""A private X desktop for the end-to-end tests: an Xvfb server on a display number it picks
itself, Debian's trayer as the tray host, and the real program started from a folder of
bitmaps. X is read and driven with xwininfo, xwd and xdotool, each run from an argument vector.
"""

import os
import re
import shutil
import struct
import subprocess
import tempfile
import time

SCREEN_WIDTH = 1024
SCREEN_HEIGHT = 768
DOUBLE_CLICK_SECONDS = 0.5  # a little over Qt's default interval


def wait_until(predicate, timeout=10.0, what="the condition"):
    """Polls predicate until it gives a true value, which is returned; fails at the deadline."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.02)


def end_process(process):
    """Ends a started process, if still running: asked first, killed after 10 s."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def processes(name=None, environment_entry=None, parent=None):
    """The ids of the other processes that match every condition given: called name, with
    environment_entry ("NAME=value") in their environment, or children of parent. Processes
    that end while they are looked at are left out."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            if name is not None:
                with open(f"/proc/{entry}/comm") as comm:
                    if comm.read().strip() != name:
                        continue
            if parent is not None:
                with open(f"/proc/{entry}/stat") as stat:
                    if int(stat.read().rsplit(")", 1)[1].split()[1]) != parent:
                        continue
            if environment_entry is not None:
                with open(f"/proc/{entry}/environ", "rb") as environ:
                    if environment_entry.encode() not in environ.read().split(b"\0"):
                        continue
        except OSError:
            continue
        found.append(int(entry))
    return found


class Window:
    """One line of xwininfo's tree: a window with its name, class and absolute place."""

    LINE = re.compile(r'^\s*(0x[0-9a-f]+) (?:"(.*)"|\(has no name\)): \((?:"(.*)" "(.*)")?\)'
                      r'\s+(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s+\+(-?\d+)\+(-?\d+)')

    def __init__(self, match):
        self.id = match.group(1)
        self.name = match.group(2)
        self.instance = match.group(3)
        self.cls = match.group(4)
        self.width, self.height = int(match.group(5)), int(match.group(6))
        self.x, self.y = int(match.group(9)), int(match.group(10))

    def centre(self):
        return self.x + self.width // 2, self.y + self.height // 2


class Screenshot:
    """The root window as xwd reads it: what is on screen, as RGB planes."""

    def __init__(self, data):
        fields = struct.unpack(">25I", data[:100])
        header_size, width, height = fields[0], fields[4], fields[5]
        bits_per_pixel, bytes_per_line, colours = fields[11], fields[12], fields[19]
        if bits_per_pixel not in (24, 32):
            raise AssertionError(f"expected 24- or 32-bit pixels from xwd, not {bits_per_pixel}")
        size = bits_per_pixel // 8
        pixels = data[header_size + colours * 12:]
        self.width, self.height = width, height
        rows = [pixels[y * bytes_per_line:y * bytes_per_line + width * size]
                for y in range(height)]
        flat = b"".join(rows)
        self.rgb = bytearray(width * height * 3)
        # Pixels are 0xRRGGBB values, written least significant byte first or last.
        red, green, blue = (2, 1, 0) if fields[7] == 0 else (size - 3, size - 2, size - 1)
        self.rgb[0::3], self.rgb[1::3], self.rgb[2::3] = (flat[red::size], flat[green::size],
                                                          flat[blue::size])

    def rows(self, top, bottom, left=0, right=None):
        right = self.width if right is None else right
        return [bytes(self.rgb[(y * self.width + left) * 3:(y * self.width + right) * 3])
                for y in range(top, bottom)]

    def crop(self, left, top, width, height):
        return self.rows(top, top + height, left, left + width)

    def save_ppm(self, path, left=0, top=0, width=None, height=None):
        width = self.width - left if width is None else width
        height = self.height - top if height is None else height
        with open(path, "wb") as out:
            out.write(b"P6\n%d %d\n255\n" % (width, height))
            out.write(b"".join(self.crop(left, top, width, height)))


class XDesktop:
    """Xvfb with trayer (unless tray_host is false), stopped at close()."""

    def __init__(self, tray_host=True):
        self.runtime = tempfile.mkdtemp(prefix="velmora-e2e-run-")
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24", "-noreset", "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as reader:
            while not number.endswith(b"\n"):
                chunk = reader.read(1)
                if not chunk:
                    raise AssertionError("Xvfb did not start")
                number += chunk
        self.display = ":" + number.decode().strip()
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.runtime,
            "DISPLAY": self.display,
            "XDG_RUNTIME_DIR": self.runtime,
            # The start-up entry goes to a folder of the test's own, never to /etc/xdg.
            "XDG_CONFIG_DIRS": os.path.join(self.runtime, "xdg"),
            "LANG": "C.UTF-8",
        }
        self.trayer = None
        self.window_manager = None
        self.last_click = 0.0
        if tray_host:
            self.start_tray_host()

    def offer_only_fonts(self, folders):
        """From now on fontconfig, for every program started here, finds only the fonts in
        folders; its rules (aliases, the preferred faces) stay the system's."""
        config = os.path.join(self.runtime, "fonts.conf")
        with open(config, "w") as out:
            out.write('<?xml version="1.0"?>\n'
                      '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n<fontconfig>\n')
            for folder in folders:
                out.write(f"  <dir>{folder}</dir>\n")
            out.write(f"  <cachedir>{os.path.join(self.runtime, 'fontconfig')}</cachedir>\n"
                      '  <include ignore_missing="yes">/etc/fonts/conf.d</include>\n'
                      "</fontconfig>\n")
        self.env["FONTCONFIG_FILE"] = config

    def start_window_manager(self):
        """Openbox, for the frames, title-bar buttons and window states a desktop gives."""
        self.window_manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                               stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL)
        wait_until(lambda: "window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env, capture_output=True,
            text=True).stdout, what="the window manager")

    def property(self, window_id, name):
        return subprocess.run(["xprop", "-id", window_id, name], env=self.env,
                              capture_output=True, text=True).stdout

    def start_tray_host(self):
        self.trayer = subprocess.Popen(["trayer", "--edge", "bottom", "--align", "left"],
                                       env=self.env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        wait_until(self.tray_panel, what="trayer's panel")

    def stop_tray_host(self):
        if self.trayer is None:
            return
        self.trayer.terminate()
        self.trayer.wait(timeout=10)
        self.trayer = None
        wait_until(lambda: self.tray_panel() is None, what="trayer's panel to go")

    def close(self):
        for process in (self.window_manager, self.trayer, self.xvfb):
            end_process(process)
        shutil.rmtree(self.runtime, ignore_errors=True)

    def run(self, *argv):
        return subprocess.run(list(argv), env=self.env, check=True, capture_output=True,
                              text=True).stdout

    def windows(self, root=None):
        """Every window below root (default: the root window), at any depth."""
        where = ["-root"] if root is None else ["-id", root]
        out = subprocess.run(["xwininfo", *where, "-tree"], env=self.env, capture_output=True,
                             text=True).stdout
        return [Window(m) for m in map(Window.LINE.match, out.splitlines()) if m]

    def map_state(self, window_id):
        out = subprocess.run(["xwininfo", "-id", window_id], env=self.env, capture_output=True,
                             text=True).stdout
        found = re.search(r"Map State: (\w+)", out)
        return found.group(1) if found else None

    def viewable(self, window_id):
        return self.map_state(window_id) == "IsViewable"

    def tray_panel(self):
        for w in self.windows():
            if w.name == "panel" and w.cls == "trayer":
                return w
        return None

    def tray_icons(self, cls="velmora"):
        """The icons trayer holds for programs of class cls."""
        panel = self.tray_panel()
        return [] if panel is None else [w for w in self.windows(panel.id) if w.cls == cls]

    def screenshot(self):
        # xwd looks at every window on screen; one that goes away meanwhile (a desktop's short-
        # lived helper) fails the capture with BadWindow, and the next capture is whole.
        for attempt in range(5):
            result = subprocess.run(["xwd", "-root", "-silent"], env=self.env,
                                    capture_output=True)
            if result.returncode == 0:
                return Screenshot(result.stdout)
            if b"BadWindow" not in result.stderr or attempt == 4:
                raise AssertionError(f"xwd failed: {result.stderr.decode(errors='replace')}")

    def key(self, *keys):
        self.run("xdotool", "key", "--delay", "30", *keys)

    def click(self, x, y, button=1):
        # Clicks far enough apart that none makes a double-click with the one before, and a
        # pointer that lands and rests first, as a hand would. (No --sync: it waits for a motion
        # that never comes when the pointer is there already.)
        time.sleep(max(0.0, self.last_click + DOUBLE_CLICK_SECONDS - time.monotonic()))
        self.run("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.1)
        self.run("xdotool", "click", str(button))
        self.last_click = time.monotonic()

    def clicks_that_open_no_menu(self, x, y):
        """A left, a middle and a double click at (x, y), each as (name, action)."""
        return [
            ("left", lambda: self.click(x, y, button=1)),
            ("middle", lambda: self.click(x, y, button=2)),
            ("double", lambda: self.run("xdotool", "mousemove", str(x), str(y),
                                        "click", "--repeat", "2", "--delay", "80", "1")),
        ]


class StartedProgram:
    """The real program, copied into folder and started from there in env, its output in log."""

    def __init__(self, folder, executable, env, log):
        self.folder = folder
        self.path = os.path.join(folder, "velmora")
        shutil.copy2(executable, self.path)
        self.log = log
        with open(self.log, "wb") as out:
            self.process = subprocess.Popen([self.path], cwd=folder, env=env, stdout=out,
                                            stderr=subprocess.STDOUT)

    def stop(self):
        end_process(self.process)

    def wait_exit(self, timeout=10):
        return self.process.wait(timeout=timeout)

    def settings(self):
        with open(os.path.join(self.folder, "Config.wlp"), "rb") as f:
            return f.read()


class Program(StartedProgram):
    """The real program on the X desktop, in the desktop's environment or in env when one is
    given."""

    def __init__(self, desktop, folder, executable, env=None):
        self.desktop = desktop
        super().__init__(folder, executable, desktop.env if env is None else env,
                         os.path.join(desktop.runtime, "velmora.log"))

    def top_windows(self):
        """The program's own windows, framed by a window manager or not, but not its icon."""
        icons = {w.id for w in self.desktop.tray_icons()}
        return [w for w in self.desktop.windows() if w.cls == "velmora" and w.id not in icons]

    def main_window(self):
        for w in self.top_windows():
            if w.name == "Velmora" and (w.width, w.height) == (321, 275):
                return w
        return None

    def popups(self):
        """Menus and boxes on screen: every viewable top-level window but the main one."""
        main = self.main_window()
        return [w for w in self.top_windows()
                if (main is None or w.id != main.id) and self.desktop.viewable(w.id)]

    def on_screen(self):
        main = self.main_window()
        return main is not None and self.desktop.viewable(main.id)

    def tray_icon(self):
        icons = self.desktop.tray_icons()
        return icons[0] if icons else None

    def wait_in_tray(self):
        wait_until(self.tray_icon, what="the tray icon")
        wait_until(lambda: self.main_window() is not None and not self.on_screen(),
                   what="the window to go to the tray")

    def open_tray_menu(self):
        x, y = wait_until(self.tray_icon, what="the tray icon").centre()
        before = {w.id for w in self.popups()}
        self.desktop.click(x, y, button=3)
        return wait_until(lambda: [w for w in self.popups() if w.id not in before],
                          what="the tray icon's menu")[0]

    def choose_from_tray(self, access_key):
        menu = self.open_tray_menu()
        self.desktop.key(access_key)
        wait_until(lambda: not self.desktop.viewable(menu.id), what="the menu to close")

    def restore(self):
        self.choose_from_tray("r")
        wait_until(self.on_screen, what="the window to come back")
        return self.main_window()
