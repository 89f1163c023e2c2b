"""The tray icon as a status-notifier item on swaybar, which is the watcher and the host: the
item registers with its tooltip, comes back exactly once each time the bar is restarted, and
leaves at "Fechar". The watcher and the item are read over the private session bus."""

import json
import os
import signal
import subprocess
import time
import unittest

from desktop import wait_until
from sway_case import SwayTest


def strip_mnemonic(label):
    return label.replace("_", "").replace("&", "")


class Swaybar(SwayTest):
    def test_registers_with_its_tooltip_and_leaves_at_fechar(self):
        self.program.wait_in_tray()
        items = self.program.status_notifier_items()
        self.assertEqual(len(items), 1, items)
        self.assertEqual(self.program.item_property("ToolTip")[2], "Velmora")
        self.assertEqual(self.program.item_property("Status"), "Active")
        self.ends_with_fechar()
        wait_until(lambda: not self.program.status_notifier_items(),
                   what="the item to leave the watcher")

    def test_registers_again_exactly_once_after_each_bar_restart(self):
        self.program.wait_in_tray()
        for round_ in range(3):
            with self.subTest(round=round_):
                bars = self.session.bar_pids()
                self.assertEqual(len(bars), 1, bars)
                os.kill(bars[0], signal.SIGTERM)
                wait_until(lambda: not self.session.bar_pids(), what="the bar to end")
                # sway starts the bars its config names again when it reloads it.
                self.session.swaymsg("reload")
                wait_until(lambda: len(self.session.bar_pids()) == 1, what="a new bar")
                wait_until(lambda: len(self.program.status_notifier_items()) == 1,
                           what="the item in the new watcher")
                # Settled: no second registration comes late.
                time.sleep(0.5)
                self.assertEqual(len(self.program.status_notifier_items()), 1)
                wait_until(self.program.icon_drawn, what="the new bar to draw the icon")
        # The icon in the last bar still works.
        self.program.restore()
        self.ends_with_fechar()

    # swaybar draws no menus itself, but a host that does reads the exported menu over
    # com.canonical.dbusmenu: its labels, and a "clicked" event on Restaurar brings the window
    # back.
    def test_menu_over_dbusmenu(self):
        self.program.wait_in_tray()
        menu = self.program.item_property("Menu")
        self.assertNotEqual(menu, "/NO_DBUSMENU")
        service = self.program.status_notifier_items()[0].partition("/")[0]

        def call(method, signature, *arguments):
            out = subprocess.run(["busctl", "--user", "--json=short", "--", "call", service, menu,
                                  "com.canonical.dbusmenu", method, signature,
                                  *map(str, arguments)],
                                 env=self.program.env, capture_output=True, text=True,
                                 check=True, timeout=20)
            return json.loads(out.stdout)["data"] if out.stdout.strip() else None

        _, layout = call("GetLayout", "iias", 0, -1, 0)
        entries = {}
        for child in layout[2]:
            item_id, properties = child["data"][0], child["data"][1]
            if "label" in properties:
                entries[strip_mnemonic(properties["label"]["data"])] = item_id
        self.assertEqual(list(entries), ["Restaurar", "Minimizar", "Fechar"])
        call("Event", "isvu", entries["Restaurar"], "clicked", "i", 0, 0)
        wait_until(self.program.main_view, what="Restaurar from the bar's menu")
        self.ends_with_fechar()


class LateBar(SwayTest):
    """The bar comes up after the program, as it may when a sway config starts both."""

    def setUp(self):
        super().setUp()
        self.program.stop()
        for pid in self.session.bar_pids():
            os.kill(pid, signal.SIGTERM)
        wait_until(lambda: not self.session.watcher_runs(), what="the bar to end")
        self.program = self.start_program()

    # With no tray when it starts the program stays within reach, and goes to the tray once
    # the bar's watcher comes.
    def test_the_item_registers_when_the_bar_comes(self):
        time.sleep(1)
        self.assertTrue(self.program.main_view(), "out of reach with no tray")
        self.session.swaymsg("reload")
        wait_until(self.session.watcher_runs, what="the new bar's watcher")
        self.program.wait_in_tray()
        self.program.restore()
        self.ends_with_fechar()


if __name__ == "__main__":
    unittest.main()
