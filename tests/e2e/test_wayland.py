"""The program as a native Wayland client of sway: the start-up hide, the tray's Restaurar,
the shortcuts, the check boxes, the dropped-down list and the window's menu. Keys come through
wtype, the mouse through a virtual pointer, what is on screen from sway's tree and grim."""

import os
import subprocess
import time
import unittest

from desktop import wait_until
from sway_case import FIRST_RUN_SETTINGS, PROGRAM, SwayTest
from sway_session import SwaySession


class StartAndTray(SwayTest):
    def test_goes_to_the_tray_after_start_and_restaurar_brings_it_back(self):
        self.program.wait_in_tray()
        # The show step ran before the window went: it stored the interval.
        self.assertEqual(self.program.settings(), FIRST_RUN_SETTINGS)
        self.assertEqual(self.program.item_property("ToolTip")[2], "Velmora")
        # With no window of the program's on screen, the icon's menu is a window of its own:
        # at its own size, not stretched over the screen by sway's tiling.
        menu = self.program.open_tray_menu()
        self.assertEqual(menu["type"], "floating_con")
        self.assertLess(menu["window_rect"]["height"], 100, "the three items of the menu")
        self.session.key("r")
        main = wait_until(self.program.main_view, what="the window to come back")
        self.assertTrue(main["focused"], "the window comes back with the keyboard")
        # The window keeps its size and is not tiled: a fixed-size window floats in sway.
        self.assertEqual(main["type"], "floating_con")
        self.assertEqual((main["window_rect"]["width"], main["window_rect"]["height"]), (321, 275))
        self.save_screenshot("velmora-wayland-restored.png")
        self.ends_with_fechar()
        wait_until(lambda: not self.program.status_notifier_items(),
                   what="the item to leave the tray")
        self.assertEqual(self.program.settings(), FIRST_RUN_SETTINGS)


class Shortcuts(SwayTest):
    def test_ctrl_m_ctrl_r_and_the_window_menu(self):
        self.program.wait_in_tray()
        self.program.restore()
        # Restaurar while on screen changes nothing.
        self.session.key("ctrl+r")
        time.sleep(0.3)
        self.assertTrue(self.program.on_screen())
        self.session.key("ctrl+m")
        wait_until(lambda: not self.program.on_screen(), what="Ctrl+M to hide the window")
        self.program.restore()
        # The window's right-click menu opens as a popup of the window, not as a window of its
        # own that sway would tile; its access key chooses Minimizar.
        shown = self.session.screenshot().rgb
        self.session.click(*self.program.window_point(250, 200), button=3)
        wait_until(lambda: self.session.screenshot().rgb != shown, what="the window's menu")
        time.sleep(0.3)
        self.assertEqual(self.program.other_views(), [])
        self.save_screenshot("velmora-wayland-window-menu.png")
        self.session.key("m")
        wait_until(lambda: not self.program.on_screen(), what="Minimizar to hide the window")
        self.program.restore()
        self.session.key("alt+F4")
        self.assertEqual(self.program.wait_exit(), 0)
        self.assertEqual(self.program.settings(), FIRST_RUN_SETTINGS)


class Controls(SwayTest):
    def test_check_box_and_a_pick_from_the_dropped_down_list(self):
        self.program.wait_in_tray()
        self.program.restore()
        # A click on a check box flips it and stores it at once; "Iniciar com o Windows" also
        # writes or removes the start-up entry (in a folder of the test's own).
        autostart = os.path.join(self.program.env["XDG_CONFIG_DIRS"], "autostart")
        os.makedirs(autostart)
        entry = os.path.join(autostart, "IniciarPrograma.desktop")
        settings = FIRST_RUN_SETTINGS
        for name, point, section, entry_written in (
                ("Mudar Automático", (8 + 8, 215 + 8), b"AutoStart", False),
                ("Iniciar com o Windows", (152 + 8, 215 + 8), b"IniciarWindows", True)):
            with self.subTest(name):
                for status in (b"start", b"no start"):
                    self.session.click(*self.program.window_point(*point))
                    expected = settings + b"[" + section + b"]\r\nStatus=" + status + b"\r\n"
                    wait_until(lambda: self.program.settings() == expected,
                               what=f"{name} stored as {status.decode()}")
                    self.assertEqual(os.path.exists(entry), entry_written and status == b"start")
                settings = expected
        # The list drops down under a click on its arrow.
        before = self.session.screenshot()
        self.session.click(*self.program.window_point(305, 34))
        wait_until(lambda: self.session.screenshot().rgb != before.rgb,
                   what="the list to drop down")
        # A popup of the window, not a window of its own.
        self.assertEqual(self.program.other_views(), [])
        self.save_screenshot("velmora-wayland-list.png")
        # Three entries in list order, one row each under the field: pick the last.
        self.session.click(*self.program.window_point(40, 45 + 13 * 2 + 7))
        time.sleep(0.3)
        # Alterar applies it; sway shows it once the window has gone.
        self.session.click(*self.program.window_point(7 + 45, 242 + 12))
        self.session.key("ctrl+m")
        wait_until(lambda: not self.program.on_screen(), what="Ctrl+M to hide the window")
        wait_until(lambda: self.wallpaper() == "Rot3.bmp", what="Rot3.bmp on the output")
        self.ends_with_fechar()


class QtCannotStart(unittest.TestCase):
    """A compositor answers, but the program is told to use X alone: Qt finds no platform it
    can start, and the program still ends plainly, naming what it tried."""

    def test_ends_plainly(self):
        session = SwaySession()
        self.addCleanup(session.close)
        result = subprocess.run([PROGRAM], env={**session.env, "QT_QPA_PLATFORM": "xcb"},
                                capture_output=True, text=True, timeout=60, cwd=session.home)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertEqual(result.stderr.splitlines()[-1],
                         "velmora: this program needs a graphical session: DISPLAY is not set, "
                         "and Qt could start none of its platforms for WAYLAND_DISPLAY=" +
                         session.env["WAYLAND_DISPLAY"] + ".")


if __name__ == "__main__":
    unittest.main()
