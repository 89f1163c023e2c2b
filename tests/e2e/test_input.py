"""Keys, clicks and menus: shortcuts, both right-click menus, the dropped-down list and the
shortcuts while it is down, the website link, the tab order and the focus after a restore."""

import os
import shutil
import tempfile
import time
import unittest

from desktop import Program, wait_until
from desktop_case import FIRST_RUN_SETTINGS, PROGRAM, DesktopTest


class RestoredWindow(DesktopTest):
    """Starts with the window back from the tray, the list holding the focus."""

    def setUp(self):
        super().setUp()
        self.program.wait_in_tray()
        self.main = self.program.restore()

    def window_point(self, x, y):
        return self.main.x + x, self.main.y + y

    def new_popup(self, action, what):
        before = {w.id for w in self.program.popups()}
        action()
        return wait_until(lambda: [w for w in self.program.popups() if w.id not in before],
                          what=what)[0]

    def right_click_menu(self, x, y):
        return self.new_popup(lambda: self.desktop.click(*self.window_point(x, y), button=3),
                              "a menu")

    def drop_down(self, *keys):
        """Drops the list down with keys, or with a click on its arrow when none are given."""
        if keys:
            return self.new_popup(lambda: self.desktop.key(*keys), "the list to drop down")
        return self.new_popup(lambda: self.desktop.click(*self.window_point(8 + 305 - 8, 24 + 10)),
                              "the list to drop down")


class KeysAndMenus(RestoredWindow):

    def test_ctrl_m_ctrl_r_and_alt_f4(self):
        self.desktop.key("ctrl+r")
        time.sleep(0.2)
        self.assertTrue(self.program.on_screen())
        # Not shortcuts: these reach the focused control and change nothing.
        self.desktop.key("ctrl+shift+r", "ctrl+alt+m")
        time.sleep(0.2)
        self.assertTrue(self.program.on_screen())
        self.desktop.key("ctrl+m")
        wait_until(lambda: not self.program.on_screen(), what="Ctrl+M to hide the window")
        self.program.restore()
        self.desktop.key("alt+F4")
        self.assertEqual(self.program.wait_exit(), 0)
        wait_until(lambda: not self.desktop.tray_icons(), what="the icon to leave the tray")
        self.assertEqual(self.program.settings(), FIRST_RUN_SETTINGS)

    def test_right_click_opens_the_window_menu_at_the_pointer(self):
        for name, (x, y) in {"background": (250, 200), "label": (20, 12),
                             "list text": (60, 34), "panel": (150, 70),
                             "button": (150, 254)}.items():
            with self.subTest(name):
                menu = self.right_click_menu(x, y)
                self.assertEqual(menu.x, self.main.x + x)
                self.assertLess(menu.height, 100, "the three items of PopupMenu1")
                self.desktop.key("Escape")
                wait_until(lambda: not self.desktop.viewable(menu.id), what="Escape")
                self.assertTrue(self.program.on_screen())
        # The access key chooses an item of the open menu.
        self.right_click_menu(250, 200)
        self.desktop.key("m")
        wait_until(lambda: not self.program.on_screen(), what="Minimizar to hide the window")
        self.program.restore()
        self.ends_with_fechar()

    def test_a_pick_from_the_dropped_down_list_is_what_alterar_applies(self):
        drop = self.drop_down()
        # Three entries in list order, one row each: pick the last.
        self.desktop.click(drop.x + 20, drop.y + drop.height - 8)
        wait_until(lambda: not self.desktop.viewable(drop.id), what="the list to close")
        self.desktop.click(*self.window_point(7 + 45, 242 + 12))
        self.desktop.key("ctrl+m")
        wait_until(lambda: self.wallpaper() == "Rot3.bmp", what="Rot3.bmp on the root window")
        self.ends_with_fechar()

    def test_right_click_in_the_interval_field_opens_its_edit_menu(self):
        menu = self.right_click_menu(130, 194)
        self.assertGreater(menu.height, 100, "the edit menu has more items than PopupMenu1")
        self.desktop.key("Escape")
        wait_until(lambda: not self.desktop.viewable(menu.id), what="Escape")
        # The field has the focus now: what is typed there is stored at once.
        self.desktop.key("End", "5")
        wait_until(lambda: self.program.settings() == b"[Timer]\r\nValue=30005\r\n",
                   what="the new interval in the settings file")
        self.ends_with_fechar()


class ListDroppedDown(RestoredWindow):
    """The window's shortcuts work while the list is dropped down, as everywhere in the window;
    other keys go on working the list."""

    def alterar_applies(self, picture):
        self.desktop.click(*self.window_point(7 + 45, 242 + 12))
        self.desktop.key("ctrl+m")
        wait_until(lambda: self.wallpaper() == picture, what=f"{picture} on the root window")
        self.main = self.program.restore()

    def test_shortcuts_and_other_keys_with_the_list_dropped_down(self):
        drop = self.drop_down()
        # Restaurar, with the window on screen already, changes nothing: the list stays down.
        self.desktop.key("ctrl+r")
        time.sleep(0.3)
        self.assertTrue(self.program.on_screen())
        self.assertTrue(self.desktop.viewable(drop.id))
        # Not shortcuts: the arrows and Enter pick from the list, typing finds an entry.
        self.desktop.key("Down", "Down", "Return")
        wait_until(lambda: not self.desktop.viewable(drop.id), what="Enter to close the list")
        self.alterar_applies("Rot3.bmp")
        self.drop_down("F4")
        self.desktop.key("R", "o", "t", "2", "Return")
        self.alterar_applies("Rot2.bmp")
        drop = self.drop_down("alt+Down")
        self.desktop.key("Down", "Escape")
        wait_until(lambda: not self.desktop.viewable(drop.id), what="Escape to close the list")
        self.alterar_applies("Rot2.bmp")

        # Minimizar takes the list away with the window, and it does not come back with it.
        drop = self.drop_down()
        self.desktop.key("ctrl+m")
        wait_until(lambda: not self.program.on_screen(), what="Ctrl+M to hide the window")
        self.assertFalse(self.desktop.viewable(drop.id))
        self.assertEqual(self.program.popups(), [])
        self.main = self.program.restore()
        time.sleep(0.3)
        self.assertEqual(self.program.popups(), [])

        # Fechar ends the program; the list goes with it.
        self.drop_down("F4")
        self.desktop.key("alt+F4")
        self.assertEqual(self.program.wait_exit(), 0)
        wait_until(lambda: not self.desktop.tray_icons(), what="the icon to leave the tray")
        self.assertEqual(self.program.settings(), FIRST_RUN_SETTINGS)


class WebsiteLink(DesktopTest):
    def setUp(self):
        # A stand-in for the desktop's web-address handler: it notes each address it gets.
        self.opened = tempfile.mktemp(prefix="velmora-e2e-opened-")
        self.addCleanup(lambda: os.path.exists(self.opened) and os.remove(self.opened))
        self.tools = tempfile.mkdtemp(prefix="velmora-e2e-tools-")
        self.addCleanup(shutil.rmtree, self.tools, True)
        tool = os.path.join(self.tools, "xdg-open")
        with open(tool, "w") as out:
            out.write('#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' % self.opened)
        os.chmod(tool, 0o755)
        self.original_path = os.environ.get("PATH", "")
        super().setUp()

    def opened_addresses(self):
        if not os.path.exists(self.opened):
            return []
        with open(self.opened) as f:
            return f.read().splitlines()

    def test_a_click_opens_the_page_once_and_so_does_a_double_click(self):
        # The program was started with the desktop's PATH; start it again with the stand-in.
        self.program.stop()
        self.desktop.env["PATH"] = self.tools + os.pathsep + self.original_path
        self.program = Program(self.desktop, self.folder, PROGRAM)
        self.program.wait_in_tray()
        main = self.program.restore()
        x, y = main.x + 8 + 5 + 30, main.y + 56 + 25 + 6
        page = "http://www.orskel.com.br/projetosorskel.html"
        self.desktop.click(x, y)
        wait_until(lambda: self.opened_addresses() == [page], what="the page to open")
        self.desktop.run("xdotool", "click", "--repeat", "2", "--delay", "60", "1")
        wait_until(lambda: len(self.opened_addresses()) >= 2, what="the double-click")
        time.sleep(0.5)
        self.assertEqual(self.opened_addresses(), [page, page])
        self.ends_with_fechar()


class Focus(DesktopTest):
    def autostart_entry(self):
        return os.path.join(self.desktop.env["XDG_CONFIG_DIRS"], "autostart",
                            "IniciarPrograma.desktop")

    def test_tab_order_and_the_focus_after_a_restore(self):
        os.makedirs(os.path.dirname(self.autostart_entry()))
        self.program.wait_in_tray()
        self.program.restore()
        # ComboBox1 has the focus; Tab goes to CheckBox1, then to Edit1, whose text it selects.
        self.desktop.key("Tab", "Tab", "7")
        wait_until(lambda: self.program.settings() == b"[Timer]\r\nValue=7\r\n",
                   what="the typed interval to replace the selected one")
        # Past the panel to CheckBox2; the space bar ticks it.
        self.desktop.key("Tab", "space")
        wait_until(lambda: os.path.exists(self.autostart_entry()), what="the start-up entry")
        wait_until(lambda: self.program.settings() ==
                   b"[Timer]\r\nValue=7\r\n[IniciarWindows]\r\nStatus=start\r\n",
                   what="the option stored as on")
        # Back from the tray, the focus is where it was: on CheckBox2.
        self.desktop.key("ctrl+m")
        wait_until(lambda: not self.program.on_screen(), what="Ctrl+M to hide the window")
        self.program.restore()
        self.desktop.key("space")
        wait_until(lambda: not os.path.exists(self.autostart_entry()),
                   what="the start-up entry to go")
        wait_until(lambda: self.program.settings() ==
                   b"[Timer]\r\nValue=7\r\n[IniciarWindows]\r\nStatus=no start\r\n",
                   what="the option stored as off")
        self.ends_with_fechar()


if __name__ == "__main__":
    unittest.main()
