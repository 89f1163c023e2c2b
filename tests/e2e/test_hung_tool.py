"""The window answers while a desktop tool hangs: GNOME with its session bus frozen, so gsettings
waits until the tools' time limit kills it, and a rotation that ticks far faster than that. The
window manager's ping (_NET_WM_PING) must be answered at once all the while."""

import os
import subprocess
import unittest

from desktop import processes, wait_until
from test_desktops import SessionTest

WM_PING = os.environ.get("VELMORA_WM_PING", "")
# Longer than the tools' time limit (5 s), so one hung run is seen from start to kill.
PING_SECONDS = 7
ANSWER_WITHIN_MS = 100


def ping_window(env, window_id, seconds):
    """Pings the window for seconds; gives (answers, longest wait in ms)."""
    out = subprocess.run([WM_PING, window_id, str(seconds)], env=env, capture_output=True,
                         text=True, timeout=seconds + 30).stdout.split()
    return int(out[1]), float(out[3])


class HungDesktopTool(SessionTest):
    desktop_names = "GNOME"
    session_name = "gnome"
    # The rotation on from the start, a tick every 400 ms.
    settings = b"[AutoStart]\r\nStatus=start\r\n[Timer]\r\nValue=400\r\n"

    def tools_of_program(self):
        return processes(parent=self.program.process.pid)

    def test_the_window_answers_the_window_manager_while_gsettings_hangs(self):
        if not WM_PING:
            self.fail("VELMORA_WM_PING names no ping program")
        self.program.wait_in_tray()
        main = self.program.restore()
        self.session.pause_bus()
        try:
            seen = set(wait_until(self.tools_of_program, what="gsettings to start"))
            answers, longest = ping_window(self.desktop.env, main.id, PING_SECONDS)
            seen.update(self.tools_of_program())
        finally:
            self.session.resume_bus()
        self.assertLess(longest, ANSWER_WITHIN_MS, "longest wait for the window's answer (ms)")
        self.assertGreater(answers, 10)
        # The ticks of the hang did not pile up: the hung run, then the newest tick's.
        self.assertLessEqual(len(seen), 3, "tool runs started while the bus was frozen")
        self.assertTrue(self.program.on_screen())
        self.ends_with_fechar()


if __name__ == "__main__":
    unittest.main()
