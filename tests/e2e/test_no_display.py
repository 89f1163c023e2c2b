"""The real program where no display can be used: a plain report naming what was read and
tried, status 1, and no signal (Qt alone would abort and dump core)."""

import os
import socket
import subprocess
import tempfile
import threading
import unittest

from desktop_case import PROGRAM

REPORT = "velmora: this program needs a graphical session: "


def unused_display():
    """A display number with no X server: neither its socket nor its lock file exists."""
    for number in range(99, 300):
        if not (os.path.exists(f"/tmp/.X11-unix/X{number}")
                or os.path.exists(f"/tmp/.X{number}-lock")):
            return f":{number}"
    raise AssertionError("no free display number")


class NoDisplay(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="velmora-e2e-nodisplay-")
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.folder.name,
                    "XDG_RUNTIME_DIR": self.folder.name, "LANG": "C.UTF-8",
                    "XAUTHORITY": os.path.join(self.folder.name, "no-cookies")}

    def tearDown(self):
        self.folder.cleanup()

    def run_program(self, *kept, **env):
        """Runs the program, which must end plainly and leave the folder holding only kept."""
        result = subprocess.run([PROGRAM], env={**self.env, **env}, capture_output=True,
                                text=True, timeout=60, cwd=self.folder.name)
        self.assertEqual(result.returncode, 1, f"ended by signal {-result.returncode}"
                         if result.returncode < 0 else result.stderr)
        self.assertNotIn("einstall", result.stderr)
        self.assertEqual(sorted(os.listdir(self.folder.name)), sorted(kept),
                         "nothing left behind, no core")
        return result.stderr

    def test_display_unset(self):
        self.assertEqual(self.run_program(),
                         REPORT + "DISPLAY is not set, and WAYLAND_DISPLAY is not set.\n")

    def test_display_with_no_server(self):
        display = unused_display()
        self.assertEqual(self.run_program(DISPLAY=display),
                         REPORT + f"no X server at DISPLAY={display} answered or let this "
                         "program in, and WAYLAND_DISPLAY is not set.\n")

    def test_server_that_refuses(self):
        cookies = os.path.join(self.folder.name, "server-cookies")
        subprocess.run(["xauth", "-f", cookies, "add", ":0", ".", "0123456789abcdef" * 2],
                       check=True, capture_output=True)
        read_end, write_end = os.pipe()
        # The program is given no cookie; the server lets in only holders of this one.
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-auth", cookies,
                                 "-noreset", "-nolisten", "tcp"], pass_fds=[write_end],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        try:
            with os.fdopen(read_end) as reader:
                display = ":" + reader.readline().strip()
            self.assertNotEqual(display, ":", "Xvfb did not start")
            stderr = self.run_program("server-cookies", DISPLAY=display)
            self.assertIn(REPORT + f"no X server at DISPLAY={display} answered or let this "
                          "program in, and WAYLAND_DISPLAY is not set.\n", stderr)
        finally:
            xvfb.terminate()
            xvfb.wait(timeout=10)

    def test_wayland_socket_where_no_compositor_answers(self):
        # Something listens where WAYLAND_DISPLAY points but speaks no Wayland: Qt's Wayland
        # platform would wait for it for ever, or end the program by itself.
        def never_answers(connection):
            connection.recv(64)

        def hangs_up(connection):
            connection.close()

        for name, serve in (("takes requests and never answers", never_answers),
                            ("hangs up at once", hangs_up)):
            with self.subTest(name):
                listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                listener.bind(os.path.join(self.folder.name, "wayland-test"))
                listener.listen(4)
                connections = []

                def accept():
                    try:
                        while True:
                            connection, _ = listener.accept()
                            connections.append(connection)
                            serve(connection)
                    except OSError:
                        pass

                server = threading.Thread(target=accept, daemon=True)
                server.start()
                try:
                    stderr = self.run_program("wayland-test", WAYLAND_DISPLAY="wayland-test")
                finally:
                    listener.shutdown(socket.SHUT_RDWR)
                    listener.close()
                    for connection in connections:
                        connection.close()
                    os.remove(os.path.join(self.folder.name, "wayland-test"))
                self.assertEqual(stderr.splitlines()[-1],
                                 REPORT + "DISPLAY is not set, and no Wayland compositor answers "
                                 "at WAYLAND_DISPLAY=wayland-test.")


if __name__ == "__main__":
    unittest.main()
