"""What every end-to-end test of the Linux program in a Wayland session starts from: the real
build/velmora as a native Wayland client of its own headless sway, swaybar on a private session
bus as the tray, in a temporary folder of pictures that the compositor's own helpers may read.

The program comes from VELMORA_PROGRAM; screenshots are left in VELMORA_E2E_OUTPUT (default: the
system's temporary folder) for a person to look at.
"""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts"))
import bitmaps  # noqa: E402
from sway_session import SwaySession, WaylandProgram  # noqa: E402

PROGRAM = os.environ.get("VELMORA_PROGRAM", "")
OUTPUT = os.environ.get("VELMORA_E2E_OUTPUT", tempfile.gettempdir())

FIRST_RUN_SETTINGS = b"[Timer]\r\nValue=3000\r\n"


def block_colour(picture, column, row):
    """The colour of one block of a test picture: every block differs from its neighbours and
    from the same block of the other pictures."""
    return ((40 + 37 * column + 90 * picture) % 256, (30 + 91 * row + 53 * column) % 256,
            (60 + 71 * picture + 29 * column + 113 * row) % 256)


class SwayTest(unittest.TestCase):
    """Each test gets its own sway, bus, bar and program folder."""

    # Pictures of 16 by 2 blocks of 16 by 64 pixels: 256 by 128, not the screen's shape, so
    # filling the screen crops them at the sides.
    pictures = ("Rot1.bmp", "Rot2.bmp", "Rot3.bmp")
    BLOCK_WIDTH, BLOCK_HEIGHT, COLUMNS, ROWS = 16, 64, 16, 2
    settings = None
    config_lines = ()
    variables = {}  # the program's session variables, changed from sway's own

    def setUp(self):
        self.make_picture_folder()
        self.session = SwaySession(config_lines=self.config_lines, bar=True)
        self.addCleanup(self.session.close)
        self.program = self.start_program()

    def make_picture_folder(self):
        """The program's folder, with the pictures and the settings the test starts from."""
        if not PROGRAM:
            self.fail("VELMORA_PROGRAM names no program")
        self.folder = tempfile.mkdtemp(prefix="velmora-e2e-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        # A swaybg of the compositor's runs as the session's user, who must read the pictures.
        os.chmod(self.folder, 0o755)
        for index, name in enumerate(self.pictures):
            self.write_picture(name, index)
        if self.settings is not None:
            with open(os.path.join(self.folder, "Config.wlp"), "wb") as out:
                out.write(self.settings)

    def start_program(self, variables=None):
        program = WaylandProgram(self.session, self.folder, PROGRAM,
                                 {**self.variables, **(variables or {})})
        self.addCleanup(program.stop)
        return program

    def write_picture(self, name, index):
        width = self.BLOCK_WIDTH * self.COLUMNS
        height = self.BLOCK_HEIGHT * self.ROWS
        path = os.path.join(self.folder, name)
        bitmaps.write_bmp(path, width, height, lambda x, y: block_colour(
            index, x // self.BLOCK_WIDTH, y // self.BLOCK_HEIGHT))
        os.chmod(path, 0o644)

    def shown_picture(self, screenshot):
        """The name of the picture the screen shows scaled to fill (the whole screen covered,
        the aspect ratio kept, centred), judged at the middle of every block that is not cut;
        None when it shows none of them."""
        width = self.BLOCK_WIDTH * self.COLUMNS
        height = self.BLOCK_HEIGHT * self.ROWS
        scale = max(screenshot.width / width, screenshot.height / height)
        left = (width * scale - screenshot.width) / 2
        top = (height * scale - screenshot.height) / 2
        points = []
        for column in range(self.COLUMNS):
            for row in range(self.ROWS):
                x = round(((column + 0.5) * self.BLOCK_WIDTH) * scale - left)
                y = round(((row + 0.5) * self.BLOCK_HEIGHT) * scale - top)
                # Clear of the bar at the bottom.
                if 0 <= x < screenshot.width and 0 <= y < screenshot.height - 40:
                    points.append((x, y, column, row))
        for index, name in enumerate(self.pictures):
            if all(max(abs(a - b) for a, b in zip(screenshot.pixel(x, y),
                                                   block_colour(index, column, row))) <= 6
                   for x, y, column, row in points):
                return name
        return None

    def wallpaper(self):
        return self.shown_picture(self.session.screenshot())

    def save_screenshot(self, name):
        self.session.screenshot().save_png(os.path.join(OUTPUT, name))

    def ends_with_fechar(self):
        self.program.choose_from_tray("f")
        self.assertEqual(self.program.wait_exit(), 0)
