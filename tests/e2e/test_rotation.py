"""The automatic change, seen on the root window pixel for pixel."""

import time
import unittest

from desktop_case import DesktopTest


class Rotation(DesktopTest):
    # Ticks far enough apart that a screenshot on a loaded machine sees every picture.
    settings = b"[AutoStart]\r\nStatus=start\r\n[Timer]\r\nValue=1500\r\n"

    def test_the_root_window_shows_the_bitmaps_in_list_order(self):
        self.program.wait_in_tray()
        seen = []
        deadline = time.monotonic() + 20
        while len(seen) < 5 and time.monotonic() < deadline:
            name = self.wallpaper()
            if name is not None and (not seen or seen[-1] != name):
                seen.append(name)
        # The show step selects the first entry; each tick moves on, wrapping after the last.
        self.assertGreaterEqual(len(seen), 4, seen)
        order = list(self.pictures)
        self.assertEqual(seen[0], "Rot2.bmp")
        for before, after in zip(seen, seen[1:]):
            self.assertEqual(order.index(after), (order.index(before) + 1) % len(order), seen)
        self.ends_with_fechar()
        # Nothing is written at close; the ticks wrote nothing either.
        self.assertEqual(self.program.settings(), self.settings)


if __name__ == "__main__":
    unittest.main()
