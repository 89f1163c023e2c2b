"""Going to the tray and back, the tray host coming and going, a box going with the window,
and a window manager's frame, minimise and Alt+F4."""

import os
import time
import unittest

from desktop import SCREEN_HEIGHT, SCREEN_WIDTH, wait_until
from desktop_case import FIRST_RUN_SETTINGS, WINDOW_LEFT, WINDOW_TOP, DesktopTest


class StartAndTray(DesktopTest):
    def test_goes_to_the_tray_after_start_and_fechar_ends_it(self):
        self.program.wait_in_tray()
        self.assertEqual(len(self.desktop.tray_icons()), 1)
        # The show step ran before the window went: it stored the interval.
        self.assertEqual(self.program.settings(), FIRST_RUN_SETTINGS)
        self.ends_with_fechar()
        self.assertEqual(self.program.settings(), FIRST_RUN_SETTINGS)

    def test_restaurar_brings_back_the_hand_made_selection_without_a_new_show_step(self):
        self.program.wait_in_tray()
        main = self.program.restore()
        self.assertEqual((main.x, main.y), (WINDOW_LEFT, WINDOW_TOP))
        # The list has the focus: typing completes to the entry, which becomes the selection.
        # The typed part stays as typed, and Linux file names are case-sensitive: type it as the
        # file is named.
        self.desktop.key("R", "o", "t", "3")
        self.desktop.key("ctrl+m")
        wait_until(lambda: not self.program.on_screen(), what="Ctrl+M to hide the window")
        main = self.program.restore()
        self.assertEqual((main.x, main.y), (WINDOW_LEFT, WINDOW_TOP))
        # A new show step would have selected the first entry again; "Alterar" shows which.
        self.desktop.click(WINDOW_LEFT + 7 + 45, WINDOW_TOP + 242 + 12)
        self.desktop.key("ctrl+m")
        wait_until(lambda: self.wallpaper() == "Rot3.bmp", what="Rot3.bmp on the root window")
        self.ends_with_fechar()

    def test_only_a_right_click_on_the_icon_opens_the_menu_once_at_the_pointer(self):
        self.program.wait_in_tray()
        x, y = self.program.tray_icon().centre()
        for name, click in self.desktop.clicks_that_open_no_menu(x, y):
            with self.subTest(click=name):
                click()
                time.sleep(0.5)
                self.assertEqual(self.program.popups(), [])
                self.assertFalse(self.program.on_screen())
        time.sleep(0.6)  # no double click with the last one
        menu = self.program.open_tray_menu()
        time.sleep(0.5)
        self.assertEqual([w.id for w in self.program.popups()], [menu.id])
        # Its left edge at the pointer; near the bottom of the screen it opens upwards.
        self.assertEqual(menu.x, x)
        self.assertIn(y, (menu.y, menu.y + menu.height))
        self.desktop.key("Escape")
        wait_until(lambda: not self.program.popups(), what="the menu to close")
        self.assertFalse(self.program.on_screen())
        self.ends_with_fechar()

    def test_the_icon_comes_back_when_the_tray_host_restarts(self):
        self.program.wait_in_tray()
        self.desktop.stop_tray_host()
        self.desktop.start_tray_host()
        wait_until(self.program.tray_icon, what="the icon in the new tray")
        self.program.restore()
        self.ends_with_fechar()


class LateTrayHost(DesktopTest):
    tray_host_at_start = False
    window_manager = True

    def test_a_tray_appearing_takes_the_minimised_program_and_its_icon_appears(self):
        # With no tray the first tick iconifies the window, which keeps its task-bar entry.
        main = wait_until(lambda: [w for w in [self.program.main_window()] if w is not None and
                                   "Iconic" in self.desktop.property(w.id, "WM_STATE")],
                          what="the window to be iconified")[0]
        self.desktop.start_tray_host()
        wait_until(self.program.tray_icon, what="the icon in the new tray")
        wait_until(lambda: "not found" in self.desktop.property(main.id, "WM_STATE"),
                   what="the window to be withdrawn into the tray")
        self.program.restore()
        self.desktop.key("ctrl+m")
        wait_until(lambda: "not found" in self.desktop.property(main.id, "WM_STATE"),
                   what="Ctrl+M to withdraw the window into the tray")
        self.ends_with_fechar()


class ErrorBox(DesktopTest):
    def setUp(self):
        super().setUp()
        # A folder where the settings file should be: every store fails.
        os.mkdir(os.path.join(self.folder, "Config.wlp"))

    def test_an_open_box_goes_to_the_tray_with_the_window_and_comes_back(self):
        wait_until(self.program.tray_icon, what="the tray icon")
        box = wait_until(lambda: [w for w in self.program.top_windows() if w.id !=
                                  (self.program.main_window() or w).id], what="the box")[0]
        self.assertEqual(box.name, "Velmora")
        wait_until(lambda: not self.desktop.viewable(box.id), what="the box to go to the tray")
        self.program.choose_from_tray("r")
        wait_until(lambda: self.desktop.viewable(box.id), what="the box to come back")
        self.desktop.key("Return")
        # The show step stores the interval again, and fails again with its own box.
        wait_until(self.program.on_screen, what="the window's first showing")
        wait_until(lambda: [w for w in self.program.popups() if w.name == "Velmora"],
                   what="the second box")
        self.desktop.key("Return")
        wait_until(lambda: not self.program.popups(), what="the second box to close")
        self.ends_with_fechar()


class WindowManager(DesktopTest):
    window_manager = True

    def test_centred_with_its_frame_and_minimised_to_the_tray_by_the_window_manager(self):
        self.program.wait_in_tray()
        main = self.program.restore()
        extents = wait_until(lambda: self.desktop.property(main.id, "_NET_FRAME_EXTENTS")
                             .partition("=")[2], what="the frame")
        left, right, top, bottom = map(int, extents.split(","))
        # The frame's corner, not the client area's, is where the centring puts it.
        centred = ((SCREEN_WIDTH - (321 + left + right)) // 2 + left,
                   (SCREEN_HEIGHT - (275 + top + bottom)) // 2 + top)
        main = wait_until(lambda: [w for w in [self.program.main_window()]
                                   if (w.x, w.y) == centred], what="the window centred")[0]
        # No maximising: neither the window manager's action nor a button for it.
        actions = self.desktop.property(main.id, "_NET_WM_ALLOWED_ACTIONS")
        self.assertIn("_NET_WM_ACTION_MINIMIZE", actions)
        self.assertNotIn("MAXIMIZE", actions)
        # What the title-bar minimise does: the window manager iconifies the window. The
        # program goes to the tray, withdrawn, so no task-bar entry is left.
        self.desktop.run("xdotool", "windowminimize", main.id)
        wait_until(lambda: not self.program.on_screen(), what="the window to leave the screen")
        wait_until(lambda: "not found" in self.desktop.property(main.id, "WM_STATE"),
                   what="the window to be withdrawn")
        self.program.restore()
        wait_until(lambda: (self.program.main_window().x, self.program.main_window().y) ==
                   (main.x, main.y), what="the window back where it was")
        time.sleep(0.5)
        self.assertTrue(self.program.on_screen())
        # Alt+F4 goes to the window manager now, which closes the window.
        self.desktop.key("alt+F4")
        self.assertEqual(self.program.wait_exit(), 0)
        self.assertEqual(self.program.settings(), FIRST_RUN_SETTINGS)


if __name__ == "__main__":
    unittest.main()
