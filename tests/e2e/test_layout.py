"""The window as drawn: every control at its place, with its bevel and its text whole, with the
machine's fonts, with only DejaVu, and with Liberation beside it."""

import os
import time
import unittest

from desktop_case import OUTPUT, WINDOW_LEFT, WINDOW_TOP, DesktopTest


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

# Where each label's text must end (on the window): at the next control to its right, or at the
# inner edge of what holds it (the panel's one-pixel bevel).
PANEL_INNER_RIGHT = 8 + 305 - 1
ROOM_RIGHT = {"Label1": 321, "Label5": 321, "Label6": 110, "Label4": PANEL_INNER_RIGHT,
              "Label7": PANEL_INNER_RIGHT, "Label9": PANEL_INNER_RIGHT,
              "Label10": PANEL_INNER_RIGHT}

DEJAVU = "/usr/share/fonts/truetype/dejavu"
LIBERATION = "/usr/share/fonts/truetype/liberation"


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


def ink_width(picture, background):
    """The width of picture without the blank columns at its right."""
    width = len(picture[0]) // 3
    while width > 0 and all(row[width * 3 - 3:width * 3] == bytes(background)
                            for row in picture):
        width -= 1
    return width


class Layout(DesktopTest):
    # What the program says on standard error about the face it chose (a pattern), or None
    # when that depends on the machine's fonts.
    notice = None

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
        if self.notice is not None:
            with open(self.program.log) as log:
                said = [line.rstrip("\n") for line in log if "form font" in line]
            self.assertEqual(len(said), 1, said)
            self.assertRegex(said[0], self.notice)
        main = self.program.restore()
        self.assertEqual((main.x, main.y, main.width, main.height),
                         (WINDOW_LEFT, WINDOW_TOP, 321, 275))
        # The list's text is selected while it has the focus; Tab moves the focus on.
        self.desktop.key("Tab")
        time.sleep(0.3)
        shot = self.desktop.screenshot()
        shot.save_ppm(os.path.join(OUTPUT, f"velmora-window-{type(self).__name__}.ppm"),
                      main.x, main.y, 321, 275)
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
                    # Blanks at the end draw nothing; the ink stays clear of the next control.
                    self.assertLessEqual(left + ink_width(picture, background), ROOM_RIGHT[name])
                    continue
                found = self.find_centred_text(rows, text, ink, background,
                                               (left, top, left + width, top + height))
                self.assertIsNotNone(found, f"{text!r} inside {name}")
                if kind == "check":
                    # The white box comes first, the text to its right.
                    self.assertEqual(at(left + 6, top + height // 2), (255, 255, 255))
                    self.assertGreater(found[0], left + 13)
        self.ends_with_fechar()


class LayoutOnlyDejaVu(Layout):
    """No face of Arial's widths: the default sans face, made small enough for every text."""

    font_folders = [DEJAVU]
    notice = (r'^velmora: form font "MS Sans Serif" not installed; using "DejaVu Sans" at \d+ px '
              r'\([\d.]+ pt\) so every text fits$')


class LayoutLiberation(Layout):
    """A face of Arial's widths beside DejaVu: it stands in at the stored size."""

    font_folders = [DEJAVU, LIBERATION]
    notice = r'^velmora: form font "MS Sans Serif" not installed; using "Liberation Sans" at 8 pt$'


if __name__ == "__main__":
    unittest.main()
