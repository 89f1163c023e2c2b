"""End-to-end tests of the Linux program: the real build/velmora under Xvfb with trayer as the
tray host, in a temporary folder of bitmaps.

The program comes from VELMORA_PROGRAM; screenshots of the window are left in
VELMORA_E2E_OUTPUT (default: the system's temporary folder) for a person to look at.
"""

import os
import shutil
import sys
import tempfile
import time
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
        self.desktop = XDesktop()
        self.addCleanup(self.desktop.close)
        if not self.tray_host_at_start:
            self.desktop.stop_tray_host()
        self.program = Program(self.desktop, self.folder, PROGRAM)
        self.addCleanup(self.program.stop)

    def wallpaper(self):
        """The name of the picture the root window shows above the tray panel, or None."""
        panel_top = self.desktop.tray_panel().y
        shown = self.desktop.screenshot().rows(0, panel_top)
        for name, rows in self.expected.items():
            if shown == rows[:panel_top]:
                return name
        return None

    def ends_with_fechar(self):
        self.program.choose_from_tray("f")
        self.assertEqual(self.program.wait_exit(), 0)
        wait_until(lambda: not self.desktop.tray_icons(), what="the icon to leave the tray")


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

    def test_the_icon_comes_back_when_the_tray_host_restarts(self):
        self.program.wait_in_tray()
        self.desktop.stop_tray_host()
        self.desktop.start_tray_host()
        wait_until(self.program.tray_icon, what="the icon in the new tray")
        self.program.restore()
        self.ends_with_fechar()


class LateTrayHost(DesktopTest):
    tray_host_at_start = False

    def test_the_icon_appears_when_a_tray_host_comes(self):
        # With no tray the window still goes at the first tick, leaving nothing on screen.
        wait_until(lambda: self.program.main_window() is not None and
                   not self.program.on_screen(), what="the window to go")
        self.desktop.start_tray_host()
        wait_until(self.program.tray_icon, what="the icon in the new tray")
        self.program.restore()
        self.ends_with_fechar()

class Rotation(DesktopTest):
    settings = b"[AutoStart]\r\nStatus=start\r\n[Timer]\r\nValue=300\r\n"

    def test_the_root_window_shows_the_bitmaps_in_list_order(self):
        self.program.wait_in_tray()
        seen = []
        deadline = time.monotonic() + 10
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


class KeysAndMenus(DesktopTest):
    def setUp(self):
        super().setUp()
        self.program.wait_in_tray()
        self.main = self.program.restore()

    def window_point(self, x, y):
        return self.main.x + x, self.main.y + y

    def right_click_menu(self, x, y):
        before = {w.id for w in self.program.popups()}
        self.desktop.click(*self.window_point(x, y), button=3)
        return wait_until(lambda: [w for w in self.program.popups() if w.id not in before],
                          what="a menu")[0]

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
        before = {w.id for w in self.program.popups()}
        self.desktop.click(*self.window_point(8 + 305 - 8, 24 + 10))
        drop = wait_until(lambda: [w for w in self.program.popups() if w.id not in before],
                          what="the list to drop down")[0]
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
    def setUp(self):
        super().setUp()
        self.desktop.start_window_manager()

    def test_centred_with_its_frame_and_minimised_to_the_tray_by_the_window_manager(self):
        # The program started before the window manager: its window is framed from now on.
        self.program.wait_in_tray()
        main = self.program.restore()
        extents = wait_until(lambda: self.desktop.property(main.id, "_NET_FRAME_EXTENTS")
                             .partition("=")[2], what="the frame")
        left, right, top, bottom = map(int, extents.split(","))
        frame_left = main.x - left
        frame_top = main.y - top
        self.assertEqual(frame_left, (SCREEN_WIDTH - (321 + left + right)) // 2)
        self.assertEqual(frame_top, (SCREEN_HEIGHT - (275 + top + bottom)) // 2)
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
        again = self.program.restore()
        self.assertEqual((again.x, again.y), (main.x, main.y))
        time.sleep(0.5)
        self.assertTrue(self.program.on_screen())
        # Alt+F4 goes to the window manager now, which closes the window.
        self.desktop.key("alt+F4")
        self.assertEqual(self.program.wait_exit(), 0)
        self.assertEqual(self.program.settings(), FIRST_RUN_SETTINGS)

# Every control with text or a bevel: place and size on the window (the panel's labels with the
# panel's offset added), text, and what is drawn there.
LAYOUT = [
    ("Label1", (8, 8, 130, 13), "Papéis de Parede Existente", "label"),
    ("SpeedButton1", (7, 242, 90, 25), "Alterar", "button"),
    ("Label5", (168, 188, 16, 13), "ms ", "label"),
    ("Label6", (8, 188, 99, 13), "Tempo de Mudança ", "label"),
    ("SpeedButton2", (116, 242, 90, 25), "Minimizar", "button"),
    ("SpeedButton4", (223, 242, 90, 25), "Sobre ", "button"),
    ("ComboBox1", (8, 24, 305, 21), "Rot1.bmp", "field"),
    ("CheckBox1", (8, 215, 121, 17), "Mudar Automático", "check"),
    ("Edit1", (110, 184, 51, 21), "3000", "field"),
    ("Panel2", (8, 56, 305, 121), None, "panel"),
    ("Label4", (8 + 61, 56 + 67, 174, 13), "Programa p/ alterar Velmora ", "label"),
    ("Label7", (8 + 13, 56 + 84, 275, 13),
     "Copie o programa na pasta onde se encontra as imagens .", "label"),
    ("Label9", (8 + 61, 56 + 100, 170, 13), "Obs.Somente imagens do tipo .bmp ", "label"),
    ("Label10", (8 + 5, 56 + 25, 300, 13),
     "Website: http://www.orskel.com.br/projetosorskel.html  ", "link"),
    ("CheckBox2", (152, 215, 145, 17), "Iniciar com o Windows", "check"),
]


def find_picture(rows, picture, left, top, right, bottom):
    """Where picture (rows of RGB bytes) lies whole inside the area, as (x, y), or None."""
    width = len(picture[0]) // 3
    for y in range(top, bottom - len(picture) + 1):
        line = rows[y]
        start = left * 3
        while True:
            at = line.find(picture[0], start, right * 3)
            if at < 0:
                break
            if at % 3 == 0 and at // 3 + width <= right and all(
                    rows[y + i][at:at + len(picture[i])] == picture[i]
                    for i in range(1, len(picture))):
                return at // 3, y
            start = at + 1
    return None


def brightness(colour):
    return sum(colour)


class Layout(DesktopTest):
    def rendered(self, text, ink, background, offset=None):
        """Rows of text drawn in the form's font by the same X server's font settings, starting
        offset (a fraction) into its first pixel; with an offset, blank columns at the right
        are left out."""
        path = os.path.join(self.desktop.runtime, "text.ppm")
        extra = [] if offset is None else [str(offset)]
        self.desktop.run(os.environ["VELMORA_RENDER_TEXT"], path, "%02x%02x%02x" % ink,
                         "%02x%02x%02x" % background, text, *extra)
        with open(path, "rb") as f:
            data = f.read()
        magic, size, depth, pixels = data.split(b"\n", 3)
        width, height = map(int, size.split())
        rows = [pixels[y * width * 3:(y + 1) * width * 3] for y in range(height)]
        if offset is not None:
            blank = bytes(background) * height
            while width > 1 and b"".join(r[-3:] for r in rows) == blank:
                width -= 1
                rows = [r[:-3] for r in rows]
        return rows

    def find_centred_text(self, rows, text, ink, background, area):
        """A control that centres its text may start it between pixels: try sixteenths."""
        for sixteenths in range(16):
            picture = self.rendered(text, ink, background, sixteenths / 16)
            found = find_picture(rows, picture, *area)
            if found is not None:
                return found
        return None

    def test_every_control_at_its_place_with_its_text(self):
        self.program.wait_in_tray()
        main = self.program.restore()
        self.assertEqual((main.x, main.y, main.width, main.height),
                         (WINDOW_LEFT, WINDOW_TOP, 321, 275))
        # The list's text is selected while it has the focus; Tab moves the focus on.
        self.desktop.key("Tab")
        time.sleep(0.3)
        shot = self.desktop.screenshot()
        shot.save_ppm(os.path.join(OUTPUT, "velmora-window.ppm"), main.x, main.y, 321, 275)
        rows = shot.crop(main.x, main.y, 321, 275)

        def at(x, y):
            return tuple(rows[y][x * 3:x * 3 + 3])

        face = at(300, 200)
        for name, (left, top, width, height), text, kind in LAYOUT:
            with self.subTest(name):
                right, bottom = left + width - 1, top + height - 1
                if kind in ("button", "panel"):
                    # Raised: light above and left, shadow below and right.
                    self.assertGreater(brightness(at(left, top)), brightness(face))
                    self.assertLess(brightness(at(right, bottom)), brightness(face))
                    self.assertEqual(at(left - 1, top), face)
                    self.assertEqual(at(right + 1, bottom), face)
                if kind == "field":
                    # Sunken: shadow above and left, light below and right.
                    self.assertLess(brightness(at(left, top)), brightness(face))
                    self.assertGreater(brightness(at(right, bottom)), brightness(face))
                    self.assertEqual(at(left - 1, top), face)
                if text is None:
                    continue
                ink = (0, 0, 255) if kind == "link" else (0, 0, 0)
                background = (255, 255, 255) if kind == "field" else face
                if kind in ("label", "link"):
                    # A label's text starts at its top-left corner.
                    picture = self.rendered(text, ink, background)
                    found = find_picture(rows, picture, left, top, 321, top + len(picture))
                    self.assertEqual(found, (left, top))
                    continue
                found = self.find_centred_text(rows, text, ink, background,
                                               (left, top, left + width, top + height))
                self.assertIsNotNone(found, f"{text!r} inside {name}")
                if kind == "check":
                    # The white box comes first, the text to its right.
                    self.assertEqual(at(left + 6, top + height // 2), (255, 255, 255))
                    self.assertGreater(found[0], left + 13)
        self.ends_with_fechar()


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
        self.assertEqual(self.program.settings(),
                         b"[Timer]\r\nValue=7\r\n[IniciarWindows]\r\nStatus=start\r\n")
        # Back from the tray, the focus is where it was: on CheckBox2.
        self.desktop.key("ctrl+m")
        wait_until(lambda: not self.program.on_screen(), what="Ctrl+M to hide the window")
        self.program.restore()
        self.desktop.key("space")
        wait_until(lambda: not os.path.exists(self.autostart_entry()),
                   what="the start-up entry to go")
        self.assertEqual(self.program.settings(),
                         b"[Timer]\r\nValue=7\r\n[IniciarWindows]\r\nStatus=no start\r\n")
        self.ends_with_fechar()

if __name__ == "__main__":
    unittest.main()
