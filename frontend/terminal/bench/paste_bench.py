#!/usr/bin/env python3
"""Pastes a BASIC program into the Editor through a tmux pane and prints how fast the keys
arrived; then ends torvik with three Ctrl-\\ and checks that the program it rescued is the
paste, line for line (exit 1 when not, 77 without tmux).
Usage: paste_bench.py --torvik build/torvik [--chars 3000]"""

import argparse
import glob
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--torvik", required=True)
    parser.add_argument("--chars", type=int, default=3000)
    args = parser.parse_args()
    if not shutil.which("tmux"):
        print("tmux is missing")
        return 77
    folder = tempfile.mkdtemp(prefix="paste-bench-")
    socket = os.path.join(folder, "tmux.socket")
    environment = {k: v for k, v in os.environ.items() if k != "TMUX"}
    environment["LC_ALL"] = "C.UTF-8"

    def tmux(*command):
        return subprocess.run(["tmux", "-u", "-S", socket, "-f", "/dev/null", *command], env=environment,
                              capture_output=True, text=True, timeout=10).stdout

    def screen():
        return tmux("capture-pane", "-p", "-t", "bench")

    def wait_for(condition, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end and not condition():
            time.sleep(0.01)
        return condition()

    lines, size = [], 0
    while size < args.chars:
        line = f"{10 * len(lines) + 10} REM {len(lines):04d} abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789"
        lines.append(line)
        size += len(line) + 1
    lines.append(f"{10 * len(lines) + 10} REM END OF PASTE")
    text = "\n".join(lines) + "\n"
    paste = os.path.join(folder, "paste.txt")
    with open(paste, "w") as out:
        out.write(text)
    drive = os.path.join(folder, "c")
    os.mkdir(drive)
    try:
        command = " ".join(shlex.quote(part) for part in [args.torvik, "--drive-c", drive]) + "; sleep 30"
        tmux("new-session", "-d", "-x", "80", "-y", "25", "-s", "bench", command)
        if not wait_for(lambda: "Torvik-PC" in screen(), 10):
            print("the sign-on did not appear")
            return 1
        tmux("send-keys", "-t", "bench", "Enter")  # past the sign-on
        wait_for(lambda: "Bottom of Program" in screen(), 10)
        tmux("send-keys", "-t", "bench", "Escape")  # to the text
        time.sleep(0.3)
        tmux("load-buffer", paste)
        start = time.monotonic()
        tmux("paste-buffer", "-t", "bench")
        arrived = wait_for(lambda: "END OF PASTE" in screen(), 120)
        seconds = time.monotonic() - start
        print(f"{len(text)} keys in {seconds:.2f} s: {len(text) / seconds:.0f} keys/s")
        if not arrived:
            print("the end of the paste never arrived")
            return 1
        time.sleep(0.3)
        tmux("send-keys", "-t", "bench", "C-\\", "C-\\", "C-\\")
        wait_for(lambda: glob.glob(os.path.join(drive, "RESCUE*.BAS")), 10)
        rescued = []
        for name in glob.glob(os.path.join(drive, "RESCUE*.BAS")):
            with open(name, errors="replace") as program:
                rescued += [line.strip() for line in program.read().splitlines() if line.strip()]
        expected = []
        for line in lines:
            number, rest = line.split(" ", 1)
            expected.append(f"{int(number):05d} {rest}")
        if rescued != expected:
            missing = next((i for i, (a, b) in enumerate(zip(rescued, expected)) if a != b), min(len(rescued), len(expected)))
            print(f"the rescued program differs from the paste at line {missing + 1}")
            return 1
        print(f"all {len(lines)} lines arrived whole and in order")
        return 0
    finally:
        tmux("kill-server")
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
