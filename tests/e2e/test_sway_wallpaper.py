"""The wallpaper in Wayland sessions, judged on what the compositor shows (grim): in sway through
swaymsg, and on a compositor with no desktop we know through the program's own swaybg. Tools
that are missing, fail or hang change nothing on screen, report nothing, never hold the program
up past their time limit and leave no process behind."""

import os
import shutil
import signal
import tempfile
import time
import unittest

from desktop import processes, wait_until
from sway_case import SwayTest

# The variables a sway session sets for its programs (sway itself adds SWAYSOCK).
SWAY_SESSION = {"XDG_CURRENT_DESKTOP": "sway", "XDG_SESSION_DESKTOP": "sway",
                "DESKTOP_SESSION": "sway", "XDG_SESSION_TYPE": "wayland"}
# A wlroots compositor with no desktop we know: no desktop named, no sway socket.
OTHER_COMPOSITOR = {"XDG_CURRENT_DESKTOP": None, "XDG_SESSION_DESKTOP": None,
                    "DESKTOP_SESSION": None, "XDG_SESSION_TYPE": "wayland", "SWAYSOCK": None}
ROTATION = b"[AutoStart]\r\nStatus=start\r\n[Timer]\r\nValue=1000\r\n"


def parent_of(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return int(stat.read().rpartition(")")[2].split()[1])
    except OSError:
        return None


class RotationCase(SwayTest):
    settings = ROTATION

    def pictures_seen(self, count):
        """The pictures the output shows, each as it comes, until count have come."""
        seen = []
        deadline = time.monotonic() + 20
        while len(seen) < count and time.monotonic() < deadline:
            name = self.wallpaper()
            if name is not None and (not seen or seen[-1] != name):
                seen.append(name)
        return seen

    def assert_list_order(self, seen, count):
        # The show step selects the first entry; each tick moves on, wrapping after the last.
        self.assertGreaterEqual(len(seen), count, seen)
        self.assertEqual(seen[0], "Rot2.bmp")
        order = list(self.pictures)
        for before, after in zip(seen, seen[1:]):
            self.assertEqual(order.index(after), (order.index(before) + 1) % len(order), seen)


class SwayRotation(RotationCase):
    variables = SWAY_SESSION

    def test_each_tick_shows_the_next_picture_scaled_to_fill(self):
        self.program.wait_in_tray()
        self.assert_list_order(self.pictures_seen(3), 3)
        self.save_screenshot("velmora-sway-wallpaper.png")
        # sway applies "output bg" as an output change, which closes the tray's menu (a window
        # of its own here) at every tick; the program is ended by signal instead.
        self.program.stop()


class SwaybgRotation(RotationCase):
    variables = OTHER_COMPOSITOR
    # As on a compositor that draws no background of its own: sway 1.10 starts a swaybg even
    # with no "bg" line, which would lie over the program's.
    config_lines = ("swaybg_command -",)

    def swaybg_children(self):
        return [pid for pid in processes("swaybg", "XDG_RUNTIME_DIR=" +
                                               self.session.runtime)
                if parent_of(pid) == self.program.process.pid]

    def session_swaybgs(self):
        return processes("swaybg", "XDG_RUNTIME_DIR=" + self.session.runtime)

    def test_one_swaybg_of_its_own_shows_each_picture_and_ends_with_it(self):
        self.program.wait_in_tray()
        self.assert_list_order(self.pictures_seen(2), 2)
        # Two changes made: once the newest has run a moment, it alone is left.
        wait_until(lambda: len(self.swaybg_children()) == 1, what="one swaybg of the program's")
        self.save_screenshot("velmora-swaybg-wallpaper.png")
        self.ends_with_fechar()
        wait_until(lambda: not self.session_swaybgs(), what="the swaybg to end with the program")

    def test_swaybg_ends_when_the_program_is_killed(self):
        self.program.wait_in_tray()
        wait_until(self.swaybg_children, what="the program's swaybg")
        self.program.process.send_signal(signal.SIGKILL)
        self.program.wait_exit()
        wait_until(lambda: not self.session_swaybgs(), what="the swaybg to end")


class BadTools(SwayTest):
    """Stand-ins that hand the first picture to the real tool and misbehave for the others."""

    pictures = ("Rot1.bmp", "Rot2.bmp")

    def stand_in(self, tool, behaviour):
        folder = tempfile.mkdtemp(prefix="velmora-e2e-tools-")
        self.addCleanup(shutil.rmtree, folder, True)
        real = shutil.which(tool)
        with open(os.path.join(folder, tool), "w") as out:
            out.write("#!/bin/sh\n"
                      f'case "$*" in *Rot1.bmp*) exec {real} "$@";; esac\n'
                      f"touch '{folder}/ran'\n{behaviour}\n")
        os.chmod(os.path.join(folder, tool), 0o755)
        return folder

    def replace_program(self, variables):
        self.program.stop()
        # The item of the one before leaves first: the tray shows the new one's then.
        wait_until(lambda: not self.program.status_notifier_items(), what="the item to go")
        self.program = self.start_program(variables)

    def run_case(self, variables, path, ran, still_shown):
        self.replace_program({**variables, "PATH": path})
        self.program.wait_in_tray()
        self.program.restore()
        alterar = self.program.window_point(7 + 45, 242 + 12)
        self.session.click(*alterar)
        self.session.key("ctrl+m")
        wait_until(lambda: self.wallpaper() == "Rot1.bmp", what="Rot1.bmp on the output")
        self.program.restore()
        # The list has the focus: Down picks the next picture, which the bad tool gets.
        self.session.key("Down")
        self.session.click(*alterar)
        wait_until(lambda: os.path.exists(ran), what="the stand-in to run")
        # Not held up past the tool's time limit.
        self.session.key("ctrl+m")
        wait_until(lambda: not self.program.on_screen(), timeout=15,
                   what="the window to answer Ctrl+M")
        if still_shown:
            time.sleep(1.5)
            self.assertEqual(self.wallpaper(), "Rot1.bmp")
        # Nothing reported: no box came up.
        self.assertEqual(self.program.views(), [])
        self.ends_with_fechar()
        wait_until(lambda: not processes("sleep", "XDG_RUNTIME_DIR=" +
                                               self.session.runtime),
                   timeout=15, what="no process of the tool's to be left")

    def run_missing(self, variables):
        """Alterar with no tool on PATH at all."""
        empty = tempfile.mkdtemp(prefix="velmora-e2e-tools-")
        self.addCleanup(shutil.rmtree, empty, True)
        self.replace_program({**variables, "PATH": empty})
        self.program.wait_in_tray()
        before = self.wallpaper()
        self.program.restore()
        # Rot2: not what the screen may show already.
        self.session.key("Down")
        self.session.click(*self.program.window_point(7 + 45, 242 + 12))
        self.session.key("ctrl+m")
        wait_until(lambda: not self.program.on_screen(), what="Ctrl+M to hide the window")
        time.sleep(1)
        self.assertEqual(self.wallpaper(), before)
        self.assertEqual(self.program.views(), [])
        self.ends_with_fechar()

    # A swaybg that runs but never draws cannot be told from one that draws: once its grace is
    # over the picture before it goes, so only the program's answer and the processes are judged
    # then.
    BAD_TOOLS = (
        # tool, session, case, stand-in's behaviour, picture before still shown
        ("swaymsg", SWAY_SESSION, "fails", "exit 1", True),
        ("swaymsg", SWAY_SESSION, "hangs", "exec sleep 60", True),
        ("swaybg", OTHER_COMPOSITOR, "fails", "exit 1", True),
        ("swaybg", OTHER_COMPOSITOR, "hangs", "exec sleep 60", False),
    )

    def test_tools_that_fail_hang_or_are_missing(self):
        system_path = os.environ.get("PATH", "/usr/bin:/bin")
        for tool, session, name, behaviour, still_shown in self.BAD_TOOLS:
            with self.subTest(tool=tool, case=name):
                folder = self.stand_in(tool, behaviour)
                self.run_case(session, folder + os.pathsep + system_path,
                              os.path.join(folder, "ran"), still_shown)
        for session in (SWAY_SESSION, OTHER_COMPOSITOR):
            with self.subTest(session=session, case="missing"):
                self.run_missing(session)


if __name__ == "__main__":
    unittest.main()
