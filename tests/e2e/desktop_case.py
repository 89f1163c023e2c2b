"""What every end-to-end test of the Linux program starts from: the real build/velmora under its
own Xvfb with trayer as the tray host, in a temporary folder of screen-sized bitmaps.

The program comes from VELMORA_PROGRAM; screenshots of the window are left in
VELMORA_E2E_OUTPUT (default: the system's temporary folder) for a person to look at.
"""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts"))
import bitmaps  # noqa: E402
from desktop import (SCREEN_HEIGHT, SCREEN_WIDTH, Program, XDesktop,  # noqa: E402
                     wait_until)

PROGRAM = os.environ.get("VELMORA_PROGRAM", "")
OUTPUT = os.environ.get("VELMORA_E2E_OUTPUT", tempfile.gettempdir())

FIRST_RUN_SETTINGS = b"[Timer]\r\nValue=3000\r\n"
WINDOW_LEFT = (SCREEN_WIDTH - 321) // 2
WINDOW_TOP = (SCREEN_HEIGHT - 275) // 2


def screen_picture(index):
    """Rows of a screen-sized picture that differs from the others in every band."""
    palette = [(200, 40, 40), (40, 170, 60), (30, 60, 200), (230, 200, 40), (150, 60, 170)]
    band_rows = []
    for band in range(SCREEN_HEIGHT // 48):
        row = bytearray()
        for column in range(SCREEN_WIDTH // 64):
            r, g, b = palette[(index + band + column) % len(palette)]
            row += bytes((r, (g + 11 * index) % 256, (b + 7 * band) % 256)) * 64
        band_rows.append(bytes(row))
    return [band_rows[y // 48] for y in range(SCREEN_HEIGHT)]


class DesktopTest(unittest.TestCase):
    """Each test gets its own X server, tray host and program folder."""

    pictures = ("Rot1.bmp", "Rot2.bmp", "Rot3.bmp")
    settings = None
    tray_host_at_start = True
    window_manager = False
    font_folders = None  # the machine's fonts

    def setUp(self):
        if not PROGRAM:
            self.fail("VELMORA_PROGRAM names no program")
        self.folder = tempfile.mkdtemp(prefix="velmora-e2e-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.expected = {}
        for index, name in enumerate(self.pictures):
            rows = screen_picture(index)
            self.expected[name] = rows
            with open(os.path.join(self.folder, name), "wb") as out:
                out.write(bitmaps.bmp_from_rows(SCREEN_WIDTH, rows))
        if self.settings is not None:
            with open(os.path.join(self.folder, "Config.wlp"), "wb") as out:
                out.write(self.settings)
        self.desktop = self.make_desktop()
        self.addCleanup(self.desktop.close)
        if self.window_manager:
            self.desktop.start_window_manager()
        if self.font_folders is not None:
            self.desktop.offer_only_fonts(self.font_folders)
        self.start_session()
        self.program = self.make_program()
        self.addCleanup(self.program.stop)

    def start_session(self):
        """Starts what the program is to find running besides X and the tray host."""

    def make_program(self):
        return Program(self.desktop, self.folder, PROGRAM, self.program_environment())

    def program_environment(self):
        """The environment the program starts in; None for the desktop's."""
        return None

    def make_desktop(self):
        return XDesktop(tray_host=self.tray_host_at_start)

    def wallpaper(self):
        """The name of the picture the root window shows above the tray panel, or None."""
        panel = self.desktop.tray_panel()
        panel_top = panel.y if panel is not None else SCREEN_HEIGHT
        shown = self.desktop.screenshot().rows(0, panel_top)
        for name, rows in self.expected.items():
            if shown == rows[:panel_top]:
                return name
        return None

    def ends_with_fechar(self):
        self.program.choose_from_tray("f")
        self.assertEqual(self.program.wait_exit(), 0)
        wait_until(lambda: not self.desktop.tray_icons(), what="the icon to leave the tray")
