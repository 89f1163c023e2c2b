#!/usr/bin/env python3
"""Measures the real Linux program under a private Xvfb with trayer as the tray host, and prints
"name value unit" lines:

  start_to_tray  exec to the main window withdrawn to the tray, median of several runs (ms)
  rss_tray       resident memory while in the tray (MB)
  idle_cpu_60s   CPU time used over 60 s in the tray with the rotation off (ms)

Usage: desktop_bench.py PROGRAM
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts"))
import bitmaps  # noqa: E402
from desktop import XDesktop, wait_until  # noqa: E402

STARTS = 9
IDLE_SECONDS = int(os.environ.get("VELMORA_BENCH_IDLE_SECONDS", "60"))


def program_folder(executable):
    folder = tempfile.mkdtemp(prefix="velmora-bench-")
    bitmaps.write_samples(folder)
    shutil.copy2(executable, os.path.join(folder, "velmora"))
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


def stop(program):
    program.terminate()
    program.wait(timeout=10)


def cpu_ms(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])  # utime and stime
    return ticks * 1000 / os.sysconf("SC_CLK_TCK")


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    raise RuntimeError("no VmRSS")


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: desktop_bench.py PROGRAM\n")
        return 2
    desktop = XDesktop()
    folder = program_folder(argv[1])
    try:
        times = []
        for _ in range(STARTS):
            config = os.path.join(folder, "Config.wlp")
            if os.path.exists(config):
                os.remove(config)
            program, elapsed = start_to_tray(desktop, folder)
            times.append(elapsed)
            stop(program)
        print(f"start_to_tray {statistics.median(times):.1f} ms", flush=True)

        program = subprocess.Popen([os.path.join(folder, "velmora")], cwd=folder,
                                   env=desktop.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            wait_until(lambda: desktop.tray_icons(), what="the tray icon")
            time.sleep(2)  # settled in the tray
            print(f"rss_tray {rss_mb(program.pid):.1f} MB", flush=True)
            before = cpu_ms(program.pid)
            time.sleep(IDLE_SECONDS)
            print(f"idle_cpu_60s {cpu_ms(program.pid) - before:.0f} ms", flush=True)
        finally:
            stop(program)
    finally:
        desktop.close()
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
