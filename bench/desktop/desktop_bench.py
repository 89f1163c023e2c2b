#!/usr/bin/env python3
"""Measures the real Linux program under a private Xvfb with trayer as the tray host (and, for
one figure, lxqt-panel as a status-notifier host), and prints "name value unit" lines:

  start_to_tray  exec to the main window withdrawn to the tray, median of several runs (ms)
  start_to_tray_floor  start_to_tray of a minimal Qt program that shows a window with one line of
                 text and hides it to the tray after 50 ms, the starts taking turns with those of
                 start_to_tray; goal: start_to_tray at most 1.1 x this (ms)
  start_to_tray_floor_no_text  the same with an empty window, which never starts the font
                 configuration that any window with text needs (ms)
  answer_during_hung_change_ms  the longest wait for the window's answer to the window manager's
                 ping (_NET_WM_PING) while a desktop tool hangs, with a change asked for every
                 400 ms; goal: under 100 (ms)
  start_to_tray_sni  the same on a status-notifier host (lxqt-panel on a private session bus):
                 exec to both the item registered with the watcher and the window withdrawn (ms)
  rss_tray       resident memory while in the tray (MB)
  idle_cpu_60s   CPU time used over 60 s in the tray with the rotation off (ms)

and the same program with a long list and a large picture, each with its goal beside it:

  start_to_tray_100k  start_to_tray with 100 000 more (empty) bitmaps in the folder, the starts
                      taking turns with those of start_to_tray (ms)
  rss_tray_100k       rss_tray with them (MB)
  dropdown_100k       from a click on the list's arrow to the list on screen, with them (ms)
  rss_before_8k       resident memory with the window shown, before the change below (MB)
  peak_8k             the highest resident memory while a 7680 x 4320 bitmap is applied, above
                      rss_before_8k (MB)
  rss_after_8k        resident memory 2 s after that change (MB)

Usage: desktop_bench.py PROGRAM TRAY-FLOOR-PROGRAM WM-PING-PROGRAM
"""

import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts"))
import bitmaps  # noqa: E402
from desktop import Program, XDesktop, processes, wait_until  # noqa: E402
from sni_host import SniDesktop  # noqa: E402

STARTS = 9
MANY_FILES = 100_000
DROPDOWNS = 7
BIG_WIDTH, BIG_HEIGHT = 7680, 4320
IDLE_SECONDS = int(os.environ.get("VELMORA_BENCH_IDLE_SECONDS", "60"))


def program_folder(executable):
    folder = tempfile.mkdtemp(prefix="velmora-bench-")
    bitmaps.write_samples(folder)
    shutil.copy2(executable, os.path.join(folder, "velmora"))
    return folder


def floor_folder(floor_program, text=True):
    """A folder with the floor program in it under the program's name, started as the program is;
    its window empty when text is false."""
    folder = tempfile.mkdtemp(prefix="velmora-bench-floor-")
    shutil.copy2(floor_program, os.path.join(folder, "velmora"))
    if not text:
        open(os.path.join(folder, "no-text"), "w").close()
    return folder


def many_files_folder(executable):
    """The sample folder with MANY_FILES more bitmaps: empty files, as the list needs only names."""
    folder = program_folder(executable)
    for i in range(MANY_FILES):
        open(os.path.join(folder, f"foto{i:06d}.bmp"), "wb").close()
    return folder


def big_picture_folder(executable):
    """The sample folder with a 7680 x 4320 24-bit bitmap that sorts first."""
    folder = program_folder(executable)
    stride = BIG_WIDTH * 3
    base = bytes((x * 7 + (x >> 3)) & 0xFF for x in range(stride + 4096))
    header = struct.pack("<2sIHHI", b"BM", 54 + stride * BIG_HEIGHT, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, BIG_WIDTH, BIG_HEIGHT, 1, 24, 0, stride * BIG_HEIGHT,
                       2835, 2835, 0, 0)
    with open(os.path.join(folder, "0-8k.bmp"), "wb") as out:
        out.write(header + info)
        for y in range(BIG_HEIGHT):
            out.write(base[y % 4096:y % 4096 + stride])
    return folder


def start_to_tray(desktop, folder):
    """Milliseconds from exec to the unmapping of the window that was mapped first."""
    # xev reports every window the root gets, mapped and unmapped, as it happens.
    watch = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
                             env=desktop.env, stdout=subprocess.PIPE, text=True)
    try:
        time.sleep(0.3)  # xev has selected its events by now
        started = time.monotonic()
        program = subprocess.Popen([os.path.join(folder, "velmora")], cwd=folder,
                                   env=desktop.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        mapped = None
        for line in watch.stdout:
            words = line.split()
            if mapped is None and words[:1] == ["MapNotify"]:
                mapped = next(iter(watch.stdout)).split("window ")[1].split(",")[0]
            elif mapped is not None and words[:1] == ["UnmapNotify"]:
                window = next(iter(watch.stdout)).split("window ")[1].split(",")[0]
                if window == mapped:
                    elapsed = (time.monotonic() - started) * 1000
                    break
        return program, elapsed
    finally:
        watch.terminate()
        watch.wait()


def start_to_tray_sni(desktop, folder):
    """Milliseconds from exec to the later of the item's registration, as the watcher announces
    it, and the unmapping of the window that was mapped first."""
    unmapped = threading.Event()
    registered = threading.Event()
    times = {}

    def windows(stream):
        mapped = None
        for line in stream:
            words = line.split()
            if mapped is None and words[:1] == ["MapNotify"]:
                mapped = next(stream).split("window ")[1].split(",")[0]
            elif mapped is not None and words[:1] == ["UnmapNotify"]:
                if next(stream).split("window ")[1].split(",")[0] == mapped:
                    times["unmapped"] = time.monotonic()
                    unmapped.set()
                    return

    def watcher(stream):
        for line in stream:
            if "StatusNotifierItemRegistered" in line:
                times["registered"] = time.monotonic()
                registered.set()
                return

    watches = [subprocess.Popen(["stdbuf", "-oL", *argv], env=desktop.env,
                                stdout=subprocess.PIPE, text=True)
               for argv in (["xev", "-root", "-event", "substructure"],
                            ["gdbus", "monitor", "--session", "--dest",
                             "org.kde.StatusNotifierWatcher"])]
    readers = [threading.Thread(target=read, args=(watch.stdout,), daemon=True)
               for read, watch in zip((windows, watcher), watches)]
    try:
        for reader in readers:
            reader.start()
        time.sleep(0.5)  # both have selected their events by now
        started = time.monotonic()
        program = subprocess.Popen([os.path.join(folder, "velmora")], cwd=folder,
                                   env=desktop.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        if not (unmapped.wait(20) and registered.wait(20)):
            raise RuntimeError("the program did not reach the status-notifier tray")
        return program, (max(times.values()) - started) * 1000
    finally:
        for watch in watches:
            watch.terminate()
            watch.wait()


def sni_start_times(executable, runs):
    desktop = SniDesktop()
    folder = program_folder(executable)
    try:
        desktop.start_host()
        [median] = start_times(desktop, [folder], runs, start_to_tray_sni,
                               lambda: wait_until(lambda: not desktop.bus.registered_items(),
                                                  what="the item to go"))
        return median
    finally:
        desktop.close()
        shutil.rmtree(folder, ignore_errors=True)


def stop(program):
    program.terminate()
    program.wait(timeout=10)


def cpu_ms(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])  # utime and stime
    return ticks * 1000 / os.sysconf("SC_CLK_TCK")


def rss_mb(pid):
    return status_mb(pid, "VmRSS")


def status_mb(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1]) / 1024
    raise RuntimeError(f"no {field}")


def start_times(desktop, folders, runs, start=start_to_tray, after_stop=lambda: None):
    """For each folder, the median of runs starts from it with no settings file, each measured
    by start. The folders take turns, so that all meet the same load on the machine."""
    times = [[] for _ in folders]
    for _ in range(runs):
        for folder, folder_times in zip(folders, times):
            config = os.path.join(folder, "Config.wlp")
            if os.path.exists(config):
                os.remove(config)
            program, elapsed = start(desktop, folder)
            folder_times.append(elapsed)
            stop(program)
            after_stop()
    return [statistics.median(folder_times) for folder_times in times]


def dropdown_ms(desktop, program, main):
    """Milliseconds from a click on the list's arrow to its dropped-down list being mapped."""
    x, y = main.x + 8 + 305 - 8, main.y + 24 + 10
    desktop.run("xdotool", "mousemove", str(x), str(y))
    watch = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
                             env=desktop.env, stdout=subprocess.PIPE, text=True)
    try:
        time.sleep(0.3)  # xev has selected its events by now
        time.sleep(max(0.0, desktop.last_click + 0.5 - time.monotonic()))
        started = time.monotonic()
        subprocess.run(["xdotool", "click", "1"], env=desktop.env, check=True)
        desktop.last_click = time.monotonic()
        for line in watch.stdout:
            if line.split()[:1] == ["MapNotify"]:
                elapsed = (time.monotonic() - started) * 1000
                break
    finally:
        watch.terminate()
        watch.wait()
    popups = wait_until(program.popups, what="the list to drop down")
    desktop.key("Escape")
    wait_until(lambda: not any(desktop.viewable(w.id) for w in popups), what="the list to close")
    return elapsed


def long_list(desktop, executable, folder, tray_mb):
    program = Program(desktop, folder, executable)
    try:
        program.wait_in_tray()
        time.sleep(2)  # settled in the tray
        print(f"rss_tray_100k {rss_mb(program.process.pid):.1f} MB (goal: at most "
              f"{tray_mb + 6:.1f}, rss_tray + 6)", flush=True)
        main = program.restore()
        times = [dropdown_ms(desktop, program, main) for _ in range(DROPDOWNS)]
        print(f"dropdown_100k {statistics.median(times):.1f} ms (goal: under 150; "
              f"first {times[0]:.0f}, slowest {max(times):.0f})", flush=True)
    finally:
        program.stop()


def root_pixmap(desktop):
    return desktop.property(desktop.run("xwininfo", "-root").split()[3], "_XROOTPMAP_ID")


def big_picture(desktop, executable):
    folder = big_picture_folder(executable)
    try:
        program = Program(desktop, folder, executable)
        pid = program.process.pid
        try:
            program.wait_in_tray()
            main = program.restore()
            time.sleep(2)  # settled
            before = rss_mb(pid)
            shown = root_pixmap(desktop)
            # The high-water mark starts again from the present resident set (Linux 4.0 on).
            with open(f"/proc/{pid}/clear_refs", "w") as f:
                f.write("5")
            desktop.click(main.x + 7 + 45, main.y + 242 + 12)  # "Alterar"
            wait_until(lambda: root_pixmap(desktop) != shown, timeout=60,
                       what="the picture on the root window")
            time.sleep(2)
            peak = status_mb(pid, "VmHWM") - before
            after = rss_mb(pid)
            decoded = BIG_WIDTH * BIG_HEIGHT * 4 / 2**20
            screen = main_screen_bytes(desktop) / 2**20
            print(f"rss_before_8k {before:.1f} MB", flush=True)
            print(f"peak_8k {peak:.1f} MB (goal: at most {decoded + screen:.1f}, the decoded "
                  f"picture and one screen above rss_before_8k)", flush=True)
            print(f"rss_after_8k {after:.1f} MB (goal: within 3 of rss_before_8k)", flush=True)
        finally:
            program.stop()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def answer_during_hung_change(desktop, executable, wm_ping):
    """The GNOME method with a gsettings that never returns (a stand-in first on PATH that sleeps,
    as a desktop tool does behind a frozen session bus) and a rotation of 400 ms: the longest wait
    for the window's answer to pings over 7 s, longer than the tools' 5 s time limit."""
    folder = program_folder(executable)
    tools = tempfile.mkdtemp(prefix="velmora-bench-tools-")
    try:
        with open(os.path.join(tools, "gsettings"), "w") as out:
            out.write("#!/bin/sh\nexec sleep 60\n")
        os.chmod(os.path.join(tools, "gsettings"), 0o755)
        with open(os.path.join(folder, "Config.wlp"), "wb") as out:
            out.write(b"[AutoStart]\r\nStatus=start\r\n[Timer]\r\nValue=400\r\n")
        env = {**desktop.env, "PATH": tools + os.pathsep + desktop.env["PATH"],
               "XDG_CURRENT_DESKTOP": "GNOME"}
        program = Program(desktop, folder, executable, env)
        try:
            program.wait_in_tray()
            main = program.restore()
            wait_until(lambda: processes(name="sleep", parent=program.process.pid),
                       what="the hanging tool")
            out = subprocess.run([wm_ping, main.id, "7"], env=desktop.env, capture_output=True,
                                 text=True, timeout=60).stdout.split()
            print(f"answer_during_hung_change_ms {float(out[3]):.1f} ms (goal: under 100; "
                  f"{out[1]} pings answered)", flush=True)
        finally:
            program.stop()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
        shutil.rmtree(tools, ignore_errors=True)


def main_screen_bytes(desktop):
    info = desktop.run("xwininfo", "-root")
    width = int(info.split("Width:")[1].split()[0])
    height = int(info.split("Height:")[1].split()[0])
    return width * height * 4


def main(argv):
    if len(argv) != 4:
        sys.stderr.write("usage: desktop_bench.py PROGRAM TRAY-FLOOR-PROGRAM WM-PING-PROGRAM\n")
        return 2
    desktop = XDesktop()
    folder = program_folder(argv[1])
    long_folder = many_files_folder(argv[1])
    floor = floor_folder(argv[2])
    empty_floor = floor_folder(argv[2], text=False)
    try:
        # Measured by turns, as the one is a goal for the other.
        start_ms, long_start_ms, floor_ms, empty_floor_ms = start_times(
            desktop, [folder, long_folder, floor, empty_floor], STARTS)
        print(f"start_to_tray {start_ms:.1f} ms", flush=True)
        print(f"start_to_tray_100k {long_start_ms:.1f} ms (goal: at most {1.25 * start_ms:.1f}, "
              f"1.25 x start_to_tray)", flush=True)
        print(f"start_to_tray_floor {floor_ms:.1f} ms (goal: start_to_tray at most "
              f"{1.1 * floor_ms:.1f}, 1.1 x this)", flush=True)
        print(f"start_to_tray_floor_no_text {empty_floor_ms:.1f} ms", flush=True)
        answer_during_hung_change(desktop, argv[1], argv[3])
        print(f"start_to_tray_sni {sni_start_times(argv[1], STARTS):.1f} ms", flush=True)

        program = subprocess.Popen([os.path.join(folder, "velmora")], cwd=folder,
                                   env=desktop.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            wait_until(lambda: desktop.tray_icons(), what="the tray icon")
            time.sleep(2)  # settled in the tray
            tray_mb = rss_mb(program.pid)
            print(f"rss_tray {tray_mb:.1f} MB", flush=True)
            before = cpu_ms(program.pid)
            time.sleep(IDLE_SECONDS)
            print(f"idle_cpu_60s {cpu_ms(program.pid) - before:.0f} ms", flush=True)
        finally:
            stop(program)
        long_list(desktop, argv[1], long_folder, tray_mb)
        big_picture(desktop, argv[1])
    finally:
        desktop.close()
        shutil.rmtree(folder, ignore_errors=True)
        shutil.rmtree(long_folder, ignore_errors=True)
        shutil.rmtree(floor, ignore_errors=True)
        shutil.rmtree(empty_floor, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
