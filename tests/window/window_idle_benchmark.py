#!/usr/bin/env python3
"""Benchmark: the host CPU that torvik's window takes while the Editor waits for a key,
under Xvfb (with SDL's dummy audio). Prints the share of one core over a few seconds;
exits 77 without Xvfb or evilwm.

    window_idle_benchmark.py --torvik build/torvik [--seconds 5]
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_test import SKIPPED, TITLE, Display  # noqa: E402


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--torvik", required=True)
    parser.add_argument("--seconds", type=float, default=5.0)
    args = parser.parse_args()
    if not all(shutil.which(tool) for tool in ("Xvfb", "evilwm", "xdotool")):
        print("skipped: Xvfb, evilwm or xdotool is missing")
        return SKIPPED
    display = Display()
    try:
        with tempfile.TemporaryDirectory() as folder:
            process = subprocess.Popen([args.torvik, "--window", "--drive-c", folder], env=display.environment,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                display.run("xdotool", "search", "--sync", "--onlyvisible", "--name", TITLE)
                time.sleep(1.0)  # the Editor drawn and waiting
                start_cpu, start = cpu_seconds(process.pid), time.monotonic()
                time.sleep(args.seconds)
                share = (cpu_seconds(process.pid) - start_cpu) / (time.monotonic() - start)
            finally:
                process.kill()
                process.wait()
    finally:
        display.close()
    print(f"the window's Editor, idle: {100 * share:.1f}% of a core")
    return 0


if __name__ == "__main__":
    sys.exit(main())
