"""The wallpaper in each desktop's own session, checked on that desktop's own components: what
xfdesktop, caja, pcmanfm-qt and plasmashell draw on screen, and what the GNOME and Cinnamon
shells would read from their settings store (dconf behind gsettings). No stand-in tool is
involved: the program runs the desktops' real tools in a private session (bus, stores and display
of the test's own).

The pictures are screen-sized, so every placement shows them pixel for pixel; the placement the
desktop had is set to something other than its default first, and must be left as it was."""

import configparser
import os
import shutil
import tempfile
import time
import unittest
import urllib.parse

from desktop import SCREEN_WIDTH, processes, wait_until
from desktop_case import PROGRAM, DesktopTest
from desktop_session import DesktopSession
from sni_host import WATCHER, BusClient, Item, StatusNotifierProgram, wait_for_item

# Blanks, both quotes, a GVariant escape, a shell variable and a separator, and a name beyond
# ASCII: each must reach the desktop as it is spelled on disk.
ODD_PICTURES = ("Rot1 it's.bmp", 'Rot2 "ação".bmp', "Rot3 $HOME;\\n x.bmp")

# How long a desktop may take to show a change; the program gives each tool run 5 s.
SHOWN_WITHIN = 20.0


class SessionTest(DesktopTest):
    """The real program in a desktop's session, with that desktop's components running."""

    window_manager = True
    # Rotation off at start, one tick every 2 s once it is switched on.
    settings = b"[Timer]\r\nValue=2000\r\n"
    desktop_names = None  # XDG_CURRENT_DESKTOP, as the desktop's session sets it
    session_name = None  # DESKTOP_SESSION

    def start_session(self):
        self.session = DesktopSession(self.desktop, self.desktop_names, self.session_name)
        self.addCleanup(self.session.close)
        self.start_components()

    def start_components(self):
        """Starts the desktop's own components and sets the placement the test expects kept."""

    def path_of(self, name):
        return os.path.join(self.folder, name)

    def alterar(self):
        """Restores the window, clicks "Alterar" and sends the window back to the tray."""
        main = self.program.restore()
        self.desktop.click(main.x + 7 + 45, main.y + 242 + 12)
        self.desktop.key("ctrl+m")
        wait_until(lambda: not self.program.on_screen(), timeout=SHOWN_WITHIN,
                   what="Ctrl+M to hide the window")

    def switch_rotation_on(self):
        """Ticks "Mudar Automático", the control after the list that has the focus."""
        self.program.restore()
        self.desktop.key("Tab", "space")
        self.desktop.key("ctrl+m")
        wait_until(lambda: not self.program.on_screen(), what="Ctrl+M to hide the window")

    def changes_seen(self, read, count, first_shown):
        """The first count values read() gives after first_shown, each one a change."""
        seen = [first_shown]
        deadline = time.monotonic() + count * SHOWN_WITHIN
        while len(seen) <= count and time.monotonic() < deadline:
            value = read()
            if value is not None and value != seen[-1]:
                seen.append(value)
            time.sleep(0.05)
        return seen[1:]

    def check_alterar_then_rotation(self, read, shows):
        """"Alterar" applies the first picture; then each tick of the rotation the next one,
        the first again after the last. read() gives what the desktop shows or stores, and
        shows(name) what it gives for the picture name."""
        self.program.wait_in_tray()
        before = read()
        self.assertNotIn(before, [shows(name) for name in self.pictures],
                         "the desktop shows one of the pictures before any change")
        self.alterar()
        wait_until(lambda: read() == shows(self.pictures[0]), timeout=SHOWN_WITHIN,
                   what=f"{self.pictures[0]} after Alterar")
        self.switch_rotation_on()
        self.assertEqual(self.changes_seen(read, 3, shows(self.pictures[0])),
                         [shows(name) for name in (*self.pictures[1:], self.pictures[0])])


class ScreenSessionTest(SessionTest):
    """A desktop that draws the wallpaper itself: the picture is checked on screen."""

    def wait_for_desktop_window(self, cls):
        """Waits for the screen-wide window of the program of class cls."""
        wait_until(lambda: any((w.cls or "").lower() == cls and w.width == SCREEN_WIDTH
                               and self.desktop.viewable(w.id) for w in self.desktop.windows()),
                   timeout=30, what=f"the desktop window of {cls}")

    def check_on_screen(self):
        """Checks "Alterar" and the rotation on screen, then ends the program; gives the path
        of the picture shown at the end, which the desktop's store must name too."""
        self.check_alterar_then_rotation(self.wallpaper, lambda name: name)
        # Stop the ticks first, so the store is read with no change under way.
        self.ends_with_fechar()
        return self.path_of(wait_until(self.wallpaper, what="a picture on screen at the end"))


class XfceTest(ScreenSessionTest):
    """XFCE: xfdesktop draws the desktop; xfconfd, started by the bus, keeps its settings."""

    desktop_names = "XFCE"
    session_name = "xfce"

    def xfconf(self, *arguments):
        return self.session.run("xfconf-query", "-c", "xfce4-desktop", *arguments)

    def start_components(self):
        self.hide_desktop_icons()
        self.start_xfdesktop()

    def hide_desktop_icons(self):
        self.xfconf("-p", "/desktop-icons/style", "-n", "-t", "int", "-s", "0")

    def start_xfdesktop(self):
        self.session.start("xfdesktop")
        self.wait_for_desktop_window("xfdesktop")


class Xfce(XfceTest):
    pictures = ODD_PICTURES

    def images(self):
        """Every image property xfdesktop keeps, per monitor and workspace, with its value."""
        names = [line for line in self.xfconf("-l").splitlines()
                 if line.startswith("/backdrop/") and line.endswith("/last-image")]
        return {name: self.xfconf("-p", name).rstrip("\n") for name in names}

    def test_xfdesktop_shows_the_change_and_each_rotation_tick(self):
        styles = [line for line in self.xfconf("-l").splitlines() if line.endswith("/image-style")]
        if styles:
            for style in styles:
                self.xfconf("-p", style, "-s", "1")  # centred, not xfdesktop's zoomed
        else:
            # xfdesktop 4.20 writes nothing until the user changes a setting; the change then
            # writes the monitor's image beside the style set here.
            styles = ["/backdrop/screen0/monitorscreen/workspace0/image-style"]
            self.xfconf("-p", styles[0], "-n", "-t", "int", "-s", "1")
        shown = self.check_on_screen()
        images = self.images()
        # Every place xfdesktop keeps a style for (each workspace of the monitor) shows it.
        self.assertEqual({name.rpartition("/")[0] for name in images},
                         {style.rpartition("/")[0] for style in styles})
        self.assertEqual(set(images.values()), {shown})
        for style in styles:
            self.assertEqual(self.xfconf("-p", style).strip(), "1", style)


class XfceStartedAfterTheChange(XfceTest):
    """A store xfdesktop has not filled yet: the change creates the property it reads for each
    monitor, by the monitor's RandR name, and xfdesktop shows the picture when it starts."""

    def start_components(self):
        self.hide_desktop_icons()

    def test_xfdesktop_started_later_shows_the_change(self):
        self.program.wait_in_tray()
        self.alterar()
        # Xvfb shows its screen on one monitor, named "screen" by RandR.
        image = "/backdrop/screen0/monitorscreen/workspace0/last-image"
        wait_until(lambda: image in self.xfconf("-l").split(), timeout=SHOWN_WITHIN,
                   what="the property to be created")
        self.assertEqual(self.xfconf("-l").split(), [image, "/desktop-icons/style"])
        self.start_xfdesktop()
        wait_until(lambda: self.wallpaper() == self.pictures[0], timeout=SHOWN_WITHIN,
                   what=f"xfdesktop to show {self.pictures[0]}")
        self.assertEqual(self.xfconf("-p", image).strip(), self.path_of(self.pictures[0]))
        self.ends_with_fechar()


class Mate(ScreenSessionTest):
    desktop_names = "MATE"
    session_name = "mate"
    pictures = ODD_PICTURES

    def start_components(self):
        for icon in ("computer-icon-visible", "home-icon-visible", "trash-icon-visible",
                     "volumes-visible", "network-icon-visible"):
            self.session.gsettings_set("org.mate.caja.desktop", icon, "false")
        self.session.gsettings_set("org.mate.background", "picture-options", "'centered'")
        self.session.start("caja", "-n", "--force-desktop")
        self.wait_for_desktop_window("caja")

    def test_caja_shows_the_change_and_each_rotation_tick(self):
        shown = self.check_on_screen()
        self.assertEqual(self.session.gsettings_get("org.mate.background", "picture-filename"),
                         gvariant_string(shown))
        self.assertEqual(self.session.gsettings_get("org.mate.background", "picture-options"),
                         "'centered'")


class Lxqt(ScreenSessionTest):
    desktop_names = "LXQt"
    session_name = "lxqt"
    pictures = ("Rot1 a b.bmp", "Rot2 (ação).bmp", "Rot3 'x'.bmp")

    def start_components(self):
        # startlxqt puts /usr/share among the configuration folders: that is where Debian keeps
        # the LXQt profile's defaults for pcmanfm-qt (a stretched picture).
        self.session.env["XDG_CONFIG_DIRS"] += ":/usr/share"
        self.session.start("pcmanfm-qt", "--desktop", "--profile=lxqt")
        self.wait_for_desktop_window("pcmanfm-qt")

    def profile(self):
        settings = configparser.ConfigParser(interpolation=None)
        settings.read(os.path.join(self.session.env["XDG_CONFIG_HOME"], "pcmanfm-qt", "lxqt",
                                   "settings.conf"))
        return settings["Desktop"]

    def test_pcmanfm_qt_shows_the_change_and_each_rotation_tick(self):
        shown = self.check_on_screen()
        self.assertEqual(self.profile()["Wallpaper"], shown)
        self.assertEqual(self.profile()["WallpaperMode"], "stretch")


class PlasmaTest(ScreenSessionTest):
    """KDE Plasma as its session starts it: the activity manager, kded (the home of the
    status-notifier watcher) and plasmashell."""

    desktop_names = "KDE"
    session_name = "plasma"

    def start_plasma(self):
        kded = "kded6" if shutil.which("kded6") else "kded5"
        self.session.env.update({"KDE_FULL_SESSION": "true", "KDE_SESSION_VERSION": kded[-1]})
        # The session starts the activity manager before the shell, which will not load without.
        with open("/usr/share/dbus-1/services/org.kde.ActivityManager.service") as service:
            activity_manager = service.read().split("Exec=", 1)[1].split()[0]
        self.session.start(activity_manager)
        self.session.wait_for_bus_name("org.kde.ActivityManager")
        self.session.start(kded)
        self.session.wait_for_bus_name(WATCHER)
        self.session.start("plasmashell", "--no-respawn")
        self.session.wait_for_bus_name("org.kde.plasmashell")
        wait_until(lambda: self.evaluate("print(desktops().length)") == "1", timeout=30,
                   what="the Plasma desktop to load")

    def evaluate(self, script):
        """What the script printed in plasmashell."""
        reply = self.session.run("dbus-send", "--session", "--print-reply",
                                 "--dest=org.kde.plasmashell", "/PlasmaShell",
                                 "org.kde.PlasmaShell.evaluateScript", "string:" + script)
        return reply.split("string ", 1)[1].strip().strip('"') if "string " in reply else ""

    def stored(self, key):
        script = ('var d = desktops()[0];\n'
                  'd.currentConfigGroup = ["Wallpaper", "org.kde.image", "General"];\n'
                  f'print(d.readConfig("{key}"));\n')
        return self.evaluate(script)



class Plasma(PlasmaTest):
    """plasmashell draws the desktop and takes the change as a script over D-Bus; the icon is on
    the shell's own status-notifier host, and the tray's choices go through its menu."""

    pictures = ODD_PICTURES

    def start_components(self):
        self.start_plasma()
        self.bus = BusClient(self.session.env)
        wait_until(self.bus.host_registered, timeout=30, what="the shell's status-notifier host")
        # Plasma's own panel would lie over the screen the test reads.
        self.evaluate("var all = panels();\n"
                      "for (var i = 0; i < all.length; i++) all[i].remove();\n")
        wait_until(lambda: self.evaluate("print(panels().length)") == "0", what="no panel")
        # Centred rather than Plasma's scaled and cropped: a placement the change must keep.
        self.evaluate('var d = desktops()[0];\n'
                      'd.currentConfigGroup = ["Wallpaper", "org.kde.image", "General"];\n'
                      'd.writeConfig("FillMode", 6);\n')

    def make_program(self):
        return StatusNotifierProgram(self.bus, self.desktop, self.folder, PROGRAM,
                                     self.program_environment())

    def test_plasmashell_shows_the_change_and_each_rotation_tick(self):
        shown = self.check_on_screen()
        self.assertEqual(urllib.parse.unquote(self.stored("Image")), "file://" + shown)
        self.assertEqual(self.stored("FillMode"), "6")


class PlasmaSystemTray(PlasmaTest):
    """Plasma's own panel with its system tray as the status-notifier host, through kded's
    watcher: the item with its menu, and "Fechar" chosen there ends the program."""

    def start_components(self):
        self.start_plasma()
        self.bus = BusClient(self.session.env)
        wait_until(self.bus.host_registered, timeout=30, what="the system tray's host")

    def test_the_tray_shows_the_item_and_fechar_from_its_menu_ends_the_program(self):
        item = wait_for_item(self.bus, self.program.process.pid)
        wait_until(lambda: self.program.main_window() is not None and
                   not self.program.on_screen(), what="the window to go to the tray")
        self.assertEqual(item.property("ToolTip")[2], "Velmora")
        self.assertEqual([e.label for e in item.menu() if e.visible],
                         ["Restaurar", "Minimizar", "Fechar"])
        item.choose("Restaurar")
        wait_until(self.program.on_screen, what="the window to come back")
        item.choose("Fechar")
        self.assertEqual(self.program.wait_exit(), 0)
        wait_until(lambda: not [r for r in self.bus.registered_items()
                                if Item(self.bus, r).owner_pid() == self.program.process.pid],
                   what="the item to leave the tray")


def gvariant_string(text):
    """text as gsettings prints a string value."""
    quote = '"' if "'" in text and '"' not in text else "'"
    return quote + text.replace("\\", "\\\\").replace(quote, "\\" + quote) + quote


def file_path_of_uri(printed):
    """The path a printed file URI value names, or None for any other value."""
    if not printed.startswith("'file://") or not printed.endswith("'"):
        return None
    return urllib.parse.unquote(printed[len("'file://"):-1])


class SettingsStoreTest(SessionTest):
    """A desktop whose shell reads the wallpaper from the settings store; no shell runs here, so
    the store is what is checked, through dconf itself."""

    schema = None
    uri_keys = ()
    pictures = ODD_PICTURES

    def start_components(self):
        self.session.gsettings_set(self.schema, "picture-options", "'centered'")

    def stored_path(self):
        paths = {key: file_path_of_uri(self.session.gsettings_get(self.schema, key))
                 for key in self.uri_keys}
        # Every key names the same picture once the change is written; None between the writes.
        values = set(paths.values())
        return values.pop() if len(values) == 1 else None

    def check_store(self):
        self.check_alterar_then_rotation(self.stored_path, self.path_of)
        self.assertEqual(self.session.gsettings_get(self.schema, "picture-options"), "'centered'")
        # Written to the private dconf database, where the shell's own reads go.
        dconf_folder = "/" + self.schema.replace(".", "/") + "/"
        stored = self.session.run("dconf", "dump", dconf_folder)
        for key in self.uri_keys:
            self.assertIn(key + "=", stored)
        self.assertTrue(os.path.exists(os.path.join(self.session.env["XDG_CONFIG_HOME"],
                                                    "dconf", "user")))
        self.ends_with_fechar()


class Gnome(SettingsStoreTest):
    desktop_names = "GNOME"
    session_name = "gnome"
    schema = "org.gnome.desktop.background"
    uri_keys = ("picture-uri", "picture-uri-dark")

    def test_both_picture_uris_follow_the_change_and_each_rotation_tick(self):
        self.check_store()


class Cinnamon(SettingsStoreTest):
    desktop_names = "X-Cinnamon"
    session_name = "cinnamon"
    schema = "org.cinnamon.desktop.background"
    uri_keys = ("picture-uri",)

    def test_the_picture_uri_follows_the_change_and_each_rotation_tick(self):
        self.check_store()


class HangingSettingsStore(SessionTest):
    """GNOME with its session bus frozen: gsettings waits for ever. The program gives up on it
    at the time limit, reports nothing and leaves no process behind."""

    desktop_names = "GNOME"
    session_name = "gnome"

    def tools_of_program(self):
        """Processes the program started that still run (or wait to be reaped)."""
        return processes(parent=self.program.process.pid)

    def test_a_frozen_bus_costs_a_wait_not_the_program(self):
        key = ("org.gnome.desktop.background", "picture-uri")
        before = self.session.gsettings_get(*key)
        self.program.wait_in_tray()
        self.session.pause_bus()
        try:
            main = self.program.restore()
            self.desktop.click(main.x + 7 + 45, main.y + 242 + 12)
            seen = set(wait_until(lambda: self.tools_of_program(), what="gsettings to start"))

            def tools_ended():
                running = self.tools_of_program()
                seen.update(running)
                return not running

            wait_until(tools_ended, timeout=30, what="the hanging tools to be ended")
            # One time limit for the change: once the first run is killed, the second one
            # (picture-uri-dark) has no time left and never starts.
            self.assertEqual(len(seen), 1, "tool runs started")
            self.desktop.key("ctrl+m")
            wait_until(lambda: not self.program.on_screen(), timeout=10,
                       what="the window to answer Ctrl+M")
            self.assertEqual(self.program.popups(), [], "nothing is reported")
        finally:
            self.session.resume_bus()
        self.assertEqual(self.session.gsettings_get(*key), before)
        self.ends_with_fechar()


class FailingDesktopTool(SessionTest):
    """Cinnamon whose schemas the program cannot find: gsettings fails at once. Nothing is
    stored, nothing is reported, and the program goes on."""

    desktop_names = "X-Cinnamon"
    session_name = "cinnamon"

    def program_environment(self):
        no_data = tempfile.mkdtemp(prefix="velmora-e2e-data-")
        self.addCleanup(shutil.rmtree, no_data, True)
        return {**self.session.env, "XDG_DATA_DIRS": no_data}

    def test_alterar_with_a_failing_tool_changes_nothing(self):
        key = ("org.cinnamon.desktop.background", "picture-uri")
        before = self.session.gsettings_get(*key)
        self.program.wait_in_tray()
        self.alterar()
        self.assertEqual(self.program.popups(), [], "nothing is reported")
        self.assertEqual(self.session.gsettings_get(*key), before)
        self.ends_with_fechar()


class MissingDesktopTool(XfceTest):
    """XFCE whose xfconf-query cannot be found: nothing changes on screen, nothing is reported,
    and the program goes on."""

    def program_environment(self):
        tools = tempfile.mkdtemp(prefix="velmora-e2e-tools-")
        self.addCleanup(shutil.rmtree, tools, True)
        return {**self.session.env, "PATH": tools}

    def test_alterar_without_the_tool_changes_nothing(self):
        self.program.wait_in_tray()
        panel_top = self.desktop.tray_panel().y
        before = self.desktop.screenshot().rows(0, panel_top)
        self.alterar()
        time.sleep(2)
        self.assertEqual(self.desktop.screenshot().rows(0, panel_top), before)
        self.assertEqual(self.program.popups(), [], "nothing is reported")
        self.ends_with_fechar()


if __name__ == "__main__":
    unittest.main()
