"""A session with no D-Bus session bus at all: no address and no socket at
$XDG_RUNTIME_DIR/bus. The D-Bus libraries would start a bus of their own through X11 autolaunch
(dbus-launch, which needs Debian's dbus-x11, and a dbus-daemon) for the program's tray and for a
desktop tool such as gsettings; nothing the program starts may outlive it."""

import os
import shutil
import signal
import time
import unittest
import uuid

from desktop import processes, wait_until
from desktop_case import DesktopTest


class NoSessionBus(DesktopTest):
    def program_environment(self):
        # Every process the program starts, and every one those start, inherits the mark.
        self.mark = "VELMORA_E2E_RUN=" + uuid.uuid4().hex
        name, value = self.mark.split("=")
        env = {**self.desktop.env, name: value,
               # A desktop whose tool (gsettings, through dconf) would want the bus too.
               "XDG_CURRENT_DESKTOP": "GNOME", "GSETTINGS_BACKEND": "dconf"}
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        return env

    def left_behind(self):
        return {pid: self.name_of(pid) for pid in processes(environment_entry=self.mark)}

    @staticmethod
    def name_of(pid):
        try:
            with open(f"/proc/{pid}/comm") as comm:
                return comm.read().strip()
        except OSError:
            return "?"

    def kill_left_behind(self):
        for pid in processes(environment_entry=self.mark):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass

    def test_nothing_the_program_started_outlives_it(self):
        self.assertIsNotNone(shutil.which("dbus-launch"), "dbus-launch (Debian: dbus-x11)")
        self.assertFalse(os.path.exists(os.path.join(self.desktop.runtime, "bus")))
        self.addCleanup(self.kill_left_behind)
        self.program.wait_in_tray()
        main = self.program.restore()
        self.desktop.click(main.x + 7 + 45, main.y + 242 + 12)  # "Alterar": gsettings runs
        time.sleep(2)
        self.desktop.key("ctrl+m")
        wait_until(lambda: not self.program.on_screen(), what="Ctrl+M to hide the window")
        self.ends_with_fechar()
        # A child that is ending gets a moment; one that stays is left behind.
        try:
            wait_until(lambda: not self.left_behind(), timeout=3, what="the children to end")
        except AssertionError:
            pass
        self.assertEqual(self.left_behind(), {}, "processes left after the program ended")


if __name__ == "__main__":
    unittest.main()
