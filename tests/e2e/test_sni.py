"""The icon on a status-notifier host (lxqt-panel on its own session bus): registration, the
exported menu and its entries chosen over D-Bus, the host's requests, the host going and coming
back; and a session with no tray at all until one appears."""

import time
import unittest

from desktop import wait_until
from desktop_case import FIRST_RUN_SETTINGS, DesktopTest
from sni_host import SniDesktop, wait_for_item


class SniTest(DesktopTest):
    host_at_start = True

    def make_desktop(self):
        desktop = SniDesktop()
        if self.host_at_start:
            desktop.start_host()
        return desktop

    def item(self):
        return wait_for_item(self.desktop.bus, self.program.process.pid)

    def wait_withdrawn(self):
        """Gone to the tray: not on screen and no task-bar entry left."""
        wait_until(lambda: self.program.main_window() is not None and
                   not self.program.on_screen(), what="the window to go to the tray")
        if self.window_manager:
            main = self.program.main_window().id
            wait_until(lambda: main not in self.client_list(),
                       what="the window to leave the window manager's client list")

    def client_list(self):
        """The windows the window manager lists for a task bar, as xwininfo spells ids."""
        listed = self.desktop.run("xprop", "-root", "_NET_CLIENT_LIST").partition("#")[2]
        return {hex(int(w, 16)) for w in listed.replace(",", " ").split()}


class StatusNotifierHost(SniTest):
    def test_registers_the_popup_menu_with_its_shortcuts_and_the_tooltip(self):
        item = self.item()
        self.wait_withdrawn()
        self.assertEqual(item.property("ToolTip")[2], "Velmora")
        self.assertEqual(item.property("Status"), "Active")
        menu = item.menu()
        self.assertEqual([(e.label, e.shortcut, e.kind) for e in menu if e.visible], [
            ("Restaurar", [["Control", "R"]], "standard"),
            ("Minimizar", [["Control", "M"]], "standard"),
            ("Fechar", [["Alt", "F4"]], "standard"),
        ])
        self.assertTrue(all(e.enabled for e in menu))
        self.assertEqual(self.program.settings(), FIRST_RUN_SETTINGS)

    def test_each_entry_chosen_over_dbus_runs_its_handler(self):
        item = self.item()
        self.wait_withdrawn()
        cases = [
            ("Restaurar", True),
            ("Restaurar", True),  # already on screen: nothing changes
            ("Minimizar", False),
            ("Minimizar", False),  # already in the tray: nothing changes
            ("Restaurar", True),
        ]
        for label, on_screen in cases:
            with self.subTest(label=label, on_screen=on_screen):
                item.choose(label)
                wait_until(lambda: self.program.on_screen() == on_screen,
                           what=f"{label} to leave the window {'on' if on_screen else 'off'} "
                           "screen")
        registered = f"{item.service}{item.path}"
        self.assertIn(registered, self.desktop.bus.registered_items())
        item.choose("Fechar")
        self.assertEqual(self.program.wait_exit(), 0)
        wait_until(lambda: registered not in self.desktop.bus.registered_items(),
                   what="the item to leave the watcher")
        self.assertEqual(self.program.settings(), FIRST_RUN_SETTINGS)

    def test_only_the_hosts_context_menu_request_opens_the_menu_once(self):
        item = self.item()
        self.wait_withdrawn()
        self.desktop.run("xdotool", "mousemove", "300", "300")
        # What a host sends for a left click, a middle click and a scroll.
        item.call("Activate", "ii", 300, 300)
        item.call("SecondaryActivate", "ii", 300, 300)
        item.call("Scroll", "is", 1, "vertical")
        time.sleep(0.5)
        self.assertEqual(self.program.popups(), [])
        self.assertFalse(self.program.on_screen())
        item.call("ContextMenu", "ii", 300, 300)
        menu = wait_until(self.program.popups, what="the menu")
        time.sleep(0.5)
        self.assertEqual(len(self.program.popups()), 1)
        # At the pointer, as on the XEmbed tray.
        self.assertEqual((menu[0].x, menu[0].y), (300, 300))
        self.desktop.key("Escape")
        wait_until(lambda: not self.program.popups(), what="the menu to close")
        self.assertFalse(self.program.on_screen())
        item.choose("Fechar")
        self.assertEqual(self.program.wait_exit(), 0)

    def test_the_panels_own_clicks_open_only_its_menu_whose_entries_run_the_handlers(self):
        item = self.item()
        self.wait_withdrawn()
        panel = wait_until(self.desktop.host_panel, what="the panel")
        # The item's button is the first thing on the panel.
        x, y = panel.x + 12, panel.y + panel.height // 2
        for name, click in self.desktop.clicks_that_open_no_menu(x, y):
            with self.subTest(click=name):
                click()
                time.sleep(0.5)
                self.assertEqual(self.program.popups(), [])
                self.assertEqual(self.desktop.host_menus(), [])
                self.assertFalse(self.program.on_screen())
        # A right click: lxqt-panel draws the exported menu itself, and asks nothing of ours.
        time.sleep(0.6)  # no double click with the last one
        self.desktop.click(x, y, 3)
        menu = wait_until(self.desktop.host_menus, what="the panel's menu")
        self.assertEqual(len(menu), 1)
        self.assertEqual(self.program.popups(), [])
        self.desktop.key("Down", "Return")
        wait_until(self.program.on_screen, what="Restaurar from the panel's menu")
        self.assertEqual(self.desktop.host_menus(), [])
        item.choose("Fechar")
        self.assertEqual(self.program.wait_exit(), 0)

    def test_panel_restarts_leave_one_item_and_no_new_connections(self):
        item = self.item()
        pid = self.program.process.pid
        connections = self.desktop.bus.names_of(pid)
        for restart in range(3):
            with self.subTest(restart=restart):
                self.desktop.stop_host()
                self.desktop.start_host()
                item = self.item()
                self.assertEqual(len(self.desktop.bus.registered_items()), 1)
                self.assertEqual(self.desktop.bus.names_of(pid), connections)
        item.choose("Restaurar")
        wait_until(self.program.on_screen, what="the window to come back")
        item.choose("Fechar")
        self.assertEqual(self.program.wait_exit(), 0)

    def test_a_host_crash_while_the_menu_is_open_brings_the_icon_back(self):
        item = self.item()
        self.wait_withdrawn()
        item.call("ContextMenu", "ii", 200, 200)
        wait_until(self.program.popups, what="the menu")
        self.desktop.stop_host(crash=True)
        self.desktop.start_host()
        item = self.item()
        self.desktop.key("Escape")
        wait_until(lambda: not self.program.popups(), what="the menu to close")
        item.choose("Restaurar")
        wait_until(self.program.on_screen, what="the window to come back")
        item.choose("Fechar")
        self.assertEqual(self.program.wait_exit(), 0)


class NoTray(SniTest):
    """No XEmbed tray and no watcher: minimised windows keep their task-bar entry."""

    host_at_start = False
    window_manager = True
    settings = b"[AutoStart]\r\nStatus=start\r\n[Timer]\r\nValue=300\r\n"

    def wait_iconified(self):
        main = wait_until(lambda: [w for w in [self.program.main_window()]
                                   if w is not None and "Iconic" in
                                   self.desktop.property(w.id, "WM_STATE")],
                          what="the window to be iconified")[0]
        self.assertIn("_NET_WM_STATE_HIDDEN", self.desktop.property(main.id, "_NET_WM_STATE"))
        self.assertIn(main.id, self.client_list())
        return main

    def test_start_iconifies_the_rotation_goes_on_and_the_entry_restores(self):
        main = self.wait_iconified()
        seen = []
        deadline = time.monotonic() + 10
        while len(seen) < 3 and time.monotonic() < deadline:
            name = self.wallpaper()
            if name is not None and (not seen or seen[-1] != name):
                seen.append(name)
        self.assertGreaterEqual(len(seen), 3, seen)
        # Activating the task-bar entry: the window manager gives the window back.
        self.desktop.run("xdotool", "windowactivate", main.id)
        wait_until(self.program.on_screen, what="the window to come back")
        self.assertIn("Normal", self.desktop.property(main.id, "WM_STATE"))
        # And "Minimizar" iconifies it again, entry kept.
        self.desktop.key("ctrl+m")
        self.wait_iconified()
        self.assertEqual(self.program.settings(), self.settings)

    def test_a_watcher_appearing_takes_the_minimised_program_to_the_tray(self):
        self.wait_iconified()
        self.desktop.start_host()
        item = self.item()
        self.wait_withdrawn()
        item.choose("Restaurar")
        wait_until(self.program.on_screen, what="the window to come back")
        self.assertEqual(self.desktop.property(self.program.main_window().id,
                                               "_NET_WM_STATE").count("HIDDEN"), 0)
        item.choose("Minimizar")
        self.wait_withdrawn()
        item.choose("Fechar")
        self.assertEqual(self.program.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()


class KdeSessionWithOnlyAnXembedTray(SniTest):
    """A KDE session whose status-notifier watcher does not run (no kded), with an XEmbed tray:
    the icon goes to the XEmbed tray, and the window comes back from it."""

    host_at_start = False

    def make_desktop(self):
        desktop = super().make_desktop()
        desktop.start_tray_host()
        return desktop

    def program_environment(self):
        return {**self.desktop.env, "XDG_CURRENT_DESKTOP": "KDE", "KDE_FULL_SESSION": "true",
                "KDE_SESSION_VERSION": "6"}

    def test_the_icon_reaches_the_xembed_tray_and_restaurar_brings_the_window_back(self):
        self.program.wait_in_tray()
        self.assertEqual(len(self.desktop.tray_icons()), 1)
        self.program.restore()
        self.ends_with_fechar()
