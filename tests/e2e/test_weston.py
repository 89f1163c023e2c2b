"""The program as a Wayland client of Weston, a compositor with no tray and no task bar: with no
tray to go to, the start-up hide leaves the window minimised. Weston ignores a minimise request
for a window that has shown no frame yet, so the request must wait for the first frame."""

import os
import shutil
import tempfile
import unittest

from desktop import StartedProgram, wait_until
from sway_case import PROGRAM, bitmaps
from weston_session import WestonSession


class NoTrayOnWeston(unittest.TestCase):
    def setUp(self):
        if not PROGRAM:
            self.fail("VELMORA_PROGRAM names no program")
        self.folder = tempfile.mkdtemp(prefix="velmora-e2e-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        bitmaps.write_bmp(os.path.join(self.folder, "Rot1.bmp"), 64, 48,
                          lambda x, y: (x * 4, y * 5, 90))
        self.session = WestonSession()
        self.addCleanup(self.session.close)

    def test_the_window_goes_minimised_once_it_has_asked(self):
        log = os.path.join(self.session.runtime, "velmora.log")
        # The client side of the protocol, in the program's log: when it asks to be minimised.
        program = StartedProgram(self.folder, PROGRAM, {**self.session.env,
                                                        "QT_QPA_PLATFORM": "wayland",
                                                        "WAYLAND_DEBUG": "client"}, log)
        self.addCleanup(program.stop)

        def asked():
            with open(log, errors="replace") as out:
                return "set_minimized" in out.read()

        # The first tick of the tray timer hides the window; with no tray it is minimised.
        wait_until(asked, timeout=15, what="the program to ask to be minimised")
        wait_until(lambda: self.session.below_panel() == self.session.desktop, timeout=5,
                   what="the window to leave the screen")
        self.assertIsNone(program.process.poll(), "the program still runs")


if __name__ == "__main__":
    unittest.main()
