"""The wallpaper on labwc, a wlroots compositor with no desktop the program knows: the program's
own swaybg draws each picture of the rotation, exactly one at a time, and none is left once the
program ends. labwc runs headless as the session's unprivileged user, with no bar and no tray;
what the output shows comes from grim. Debian 12 has no labwc: the test is skipped there."""

import os
import shutil
import signal
import subprocess
import tempfile
import unittest

from desktop import StartedProgram, end_process, processes, wait_until
from sway_case import PROGRAM, SwayTest
from sway_session import UNPRIVILEGED, Screenshot
from test_sway_wallpaper import ROTATION, parent_of


class LabwcSession:
    """Headless labwc, stopped at close()."""

    def __init__(self):
        self.runtime = tempfile.mkdtemp(prefix="velmora-labwc-")
        self.as_root = os.geteuid() == 0
        os.chmod(self.runtime, 0o700)
        if self.as_root:
            os.chown(self.runtime, UNPRIVILEGED, UNPRIVILEGED)
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.runtime,
                    "XDG_RUNTIME_DIR": self.runtime, "LANG": "C.UTF-8"}
        argv = ["labwc"]
        if self.as_root:
            argv = ["setpriv", f"--reuid={UNPRIVILEGED}", f"--regid={UNPRIVILEGED}",
                    "--clear-groups", *argv]
        self.log = open(os.path.join(tempfile.gettempdir(), "velmora-labwc.log"), "wb")
        self.labwc = subprocess.Popen(argv, env={**self.env, "WLR_BACKENDS": "headless",
                                                 "WLR_LIBINPUT_NO_DEVICES": "1",
                                                 "WLR_RENDERER": "pixman"},
                                      stdout=self.log, stderr=subprocess.STDOUT)
        try:
            display = wait_until(self.socket, what="labwc's socket")
            self.env["WAYLAND_DISPLAY"] = display
            wait_until(self.can_capture, what="labwc's output")
        except AssertionError:
            self.close()
            raise

    def socket(self):
        for name in os.listdir(self.runtime):
            if name.startswith("wayland-") and not name.endswith(".lock"):
                return name
        return None

    def can_capture(self):
        return subprocess.run(["grim", "-t", "ppm", "-"], env=self.env, capture_output=True,
                              timeout=20).returncode == 0

    def screenshot(self):
        data = subprocess.run(["grim", "-t", "ppm", "-"], env=self.env, check=True,
                              capture_output=True, timeout=20).stdout
        return Screenshot(data)

    def close(self):
        end_process(self.labwc)
        self.log.close()
        shutil.rmtree(self.runtime, ignore_errors=True)


@unittest.skipUnless(shutil.which("labwc"), "labwc is not installed (Debian 12 has none)")
class LabwcSwaybgRotation(unittest.TestCase):
    pictures = SwayTest.pictures
    BLOCK_WIDTH, BLOCK_HEIGHT = SwayTest.BLOCK_WIDTH, SwayTest.BLOCK_HEIGHT
    COLUMNS, ROWS = SwayTest.COLUMNS, SwayTest.ROWS
    settings = ROTATION
    write_picture = SwayTest.write_picture
    shown_picture = SwayTest.shown_picture
    make_picture_folder = SwayTest.make_picture_folder

    def setUp(self):
        self.make_picture_folder()
        self.session = LabwcSession()
        self.addCleanup(self.session.close)
        self.program = StartedProgram(self.folder, PROGRAM,
                                      {**self.session.env, "XDG_SESSION_TYPE": "wayland"},
                                      os.path.join(self.session.runtime, "velmora.log"))
        self.addCleanup(self.program.stop)

    def swaybgs(self):
        return processes("swaybg", "XDG_RUNTIME_DIR=" + self.session.runtime)

    def test_one_swaybg_of_its_own_shows_each_picture_in_turn_and_ends_with_it(self):
        seen = []

        def next_picture():
            name = self.shown_picture(self.session.screenshot())
            if name is not None and (not seen or seen[-1] != name):
                seen.append(name)
            return len(seen) >= 3

        wait_until(next_picture, timeout=20, what="three pictures in turn")
        # The show step selects the first entry; each tick moves on, wrapping after the last.
        order = list(self.pictures)
        self.assertEqual(seen[0], "Rot2.bmp")
        for before, after in zip(seen, seen[1:]):
            self.assertEqual(order.index(after), (order.index(before) + 1) % len(order), seen)
        # Each change replaces the swaybg: once the newest has run a moment, it alone is left.
        wait_until(lambda: [parent_of(pid) for pid in self.swaybgs()] ==
                   [self.program.process.pid], what="one swaybg, the program's")
        self.program.process.send_signal(signal.SIGTERM)
        self.program.wait_exit()
        wait_until(lambda: not self.swaybgs(), what="the swaybg to end with the program")


if __name__ == "__main__":
    unittest.main()
