"""A desktop session of the test's own on top of an XDesktop: a private D-Bus session bus, private
configuration, data and cache folders (so xfconfd and dconf-service keep their stores there), the
session variables that desktop sets, and its own components started and stopped by the test.

Services the bus starts on demand (xfconfd, dconf-service) are children of the bus and share its
process group; everything started here gets a process group of its own, ended as a whole. Helpers
that leave their group (plasmashell's KIO workers start a session of their own) are found by the
session bus address in their environment, which no process outside this session has.
"""

import os
import signal
import subprocess

from desktop import processes, wait_until


class DesktopSession:
    """The session of desktop_names (XDG_CURRENT_DESKTOP) and session_name (DESKTOP_SESSION) on
    x_desktop, whose environment it extends; close() ends everything it started."""

    def __init__(self, x_desktop, desktop_names, session_name):
        self.x_desktop = x_desktop
        self.env = x_desktop.env
        home = self.env["HOME"]
        folders = {"XDG_CONFIG_HOME": "config", "XDG_DATA_HOME": "data",
                   "XDG_CACHE_HOME": "cache"}
        for variable, name in folders.items():
            self.env[variable] = os.path.join(home, name)
            os.makedirs(self.env[variable], exist_ok=True)
        self.env.update({
            "XDG_CURRENT_DESKTOP": desktop_names,
            "DESKTOP_SESSION": session_name,
            "XDG_SESSION_TYPE": "x11",
            # gsettings and every GLib program of the session store through dconf-service.
            "GSETTINGS_BACKEND": "dconf",
            "NO_AT_BRIDGE": "1",
        })
        self.processes = []
        self.bus = None
        self.start_bus()

    def start_bus(self):
        read_end, write_end = os.pipe()
        self.bus = self.start("dbus-daemon", "--session", "--nofork", "--nopidfile",
                              f"--print-address={write_end}", pass_fds=[write_end])
        os.close(write_end)
        with os.fdopen(read_end) as reader:
            address = reader.readline().strip()
        if not address:
            raise AssertionError("dbus-daemon did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def start(self, *argv, pass_fds=()):
        """Starts argv in the session, in a process group of its own; its output is kept in a
        log file beside the session's other files."""
        log_path = os.path.join(self.env["HOME"], os.path.basename(argv[0]) + ".log")
        with open(log_path, "ab") as log:
            process = subprocess.Popen(list(argv), env=self.env, stdin=subprocess.DEVNULL,
                                       stdout=log, stderr=subprocess.STDOUT, pass_fds=pass_fds,
                                       start_new_session=True)
        self.processes.append(process)
        return process

    def run(self, *argv, check=True):
        """Runs a command of the session to its end and gives its output."""
        return subprocess.run(list(argv), env=self.env, check=check, capture_output=True,
                              text=True, timeout=30).stdout

    def gsettings_get(self, schema, key):
        return self.run("gsettings", "get", schema, key).strip()

    def gsettings_set(self, schema, key, value):
        self.run("gsettings", "set", schema, key, value)

    def wait_for_bus_name(self, name, timeout=30.0):
        def owned():
            reply = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", f"string:{name}"],
                env=self.env, capture_output=True, text=True, timeout=10).stdout
            return "boolean true" in reply
        wait_until(owned, timeout=timeout, what=f"{name} on the session bus")

    def pause_bus(self):
        """Stops the bus in its tracks: every client that calls it from now on waits."""
        os.kill(self.bus.pid, signal.SIGSTOP)

    def resume_bus(self):
        os.kill(self.bus.pid, signal.SIGCONT)

    def close(self):
        for process in reversed(self.processes):
            try:
                os.killpg(process.pid, signal.SIGCONT)
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                pass
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            process.wait()
        for stray in self.strays():
            try:
                os.kill(stray, signal.SIGKILL)
            except ProcessLookupError:
                pass

    def strays(self):
        """Processes of this session still running outside the groups started here."""
        address = self.env.get("DBUS_SESSION_BUS_ADDRESS")
        if not address:
            return []
        return processes(environment_entry="DBUS_SESSION_BUS_ADDRESS=" + address)
