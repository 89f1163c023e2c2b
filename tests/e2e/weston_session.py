"""A private Weston session for the end-to-end tests: Weston on its headless backend, drawn by
its CPU renderer, with its own desktop shell (panel and background) and a private runtime
folder; what the output shows comes from weston-screenshooter, which Weston serves in its debug
mode. Weston has no tray and no task bar, and no session bus runs here."""

import os
import shutil
import struct
import subprocess
import tempfile
import zlib

from desktop import end_process, wait_until

SCREEN_WIDTH = 1024
SCREEN_HEIGHT = 768
# Weston's desktop shell draws its panel across the top; the clock on it changes by itself.
PANEL_HEIGHT = 40


def png_rows(data):
    """The rows of a non-interlaced 8-bit PNG as stored: each row's filter byte and its filtered
    pixels. The same picture gives the same rows (the encoder chooses its filters by the
    pixels), which is all the tests compare."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise AssertionError("not a PNG")
    at, packed, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            packed += body
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise AssertionError(f"a PNG of a kind not read here: {header}")
    raw = zlib.decompress(packed)
    stride = 1 + width * channels
    return [raw[y * stride:(y + 1) * stride] for y in range(height)]


class WestonSession:
    """Headless Weston, stopped at close()."""

    def __init__(self):
        self.runtime = tempfile.mkdtemp(prefix="velmora-weston-")
        os.chmod(self.runtime, 0o700)
        self.shots = tempfile.mkdtemp(prefix="velmora-weston-shots-")
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.runtime,
            "XDG_RUNTIME_DIR": self.runtime,
            "LANG": "C.UTF-8",
            "WAYLAND_DISPLAY": "velmora-weston",
        }
        usage = subprocess.run(["weston", "--help"], capture_output=True, text=True).stdout
        # Weston 10 names the CPU renderer with a flag of its own; later releases choose it.
        renderer = "--renderer=pixman" if "--renderer" in usage else "--use-pixman"
        self.log = open(os.path.join(self.runtime, "weston.log"), "wb")
        self.weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", renderer, "--debug", "--idle-time=0",
             f"--width={SCREEN_WIDTH}", f"--height={SCREEN_HEIGHT}",
             "--socket=" + self.env["WAYLAND_DISPLAY"]],
            env=self.env, stdout=self.log, stderr=subprocess.STDOUT)
        try:
            wait_until(lambda: os.path.exists(os.path.join(self.runtime, "velmora-weston")),
                       what="Weston's socket")
            wait_until(self.shell_drawn, timeout=20, what="Weston's desktop shell")
            self.desktop = self.still_picture()
        except AssertionError:
            self.close()
            raise

    def shell_drawn(self):
        """Whether the shell's panel and background are on the output: they differ."""
        try:
            rows = self.screenshot()
        except subprocess.CalledProcessError:
            return False
        return rows[PANEL_HEIGHT // 2] != rows[-1]

    def below_panel(self):
        return self.screenshot()[PANEL_HEIGHT:]

    def still_picture(self):
        """What the output shows below the panel once it stays the same (Weston fades the
        desktop in at start)."""
        shown = [self.below_panel()]

        def settled():
            shown.append(self.below_panel())
            return shown[-1] == shown[-2]

        wait_until(settled, what="the output to settle")
        return shown[-1]

    def screenshot(self):
        """What the output shows, as rows of pixels."""
        for name in os.listdir(self.shots):
            os.remove(os.path.join(self.shots, name))
        subprocess.run(["weston-screenshooter"], cwd=self.shots, env=self.env, check=True,
                       capture_output=True, timeout=20)
        [name] = os.listdir(self.shots)
        with open(os.path.join(self.shots, name), "rb") as png:
            return png_rows(png.read())

    def close(self):
        end_process(self.weston)
        self.log.close()
        shutil.rmtree(self.runtime, ignore_errors=True)
        shutil.rmtree(self.shots, ignore_errors=True)
