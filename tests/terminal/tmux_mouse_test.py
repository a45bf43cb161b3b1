#!/usr/bin/env python3
"""The PC's mouse in a real terminal: a compiled program that prints where the mouse is
and which buttons are down runs in a tmux pane; the terminal must be asked for SGR mouse
reports while the program reads the mouse and no longer after it, and the reports tmux
passes on (a press at a cell, a drag, the release) must reach the program in logical
coordinates. Skips (exit 77) only where tmux is missing."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
from dos_machines import compile_basic  # noqa: E402
from tmux_test import SKIPPED, Tmux, start, wait_for  # noqa: E402

SOURCE = Path(__file__).resolve().parent / "MOUSEPAN.BAS"
MODES = "#{mouse_button_flag}#{mouse_sgr_flag}"


def cell_reading(column, row):
    """MOUSE(1) and MOUSE(2) for the centre of a terminal cell (from 1) of the 80 x 25
    text screen: the driver's 640 x 200 in 1024 x 768."""
    x = (2 * column - 1) * 640 // 160
    y = (2 * row - 1) * 200 // 50
    return x * 1024 // 640, y * 768 // 200


def run(tmux, folder, torvik, program):
    failures = []
    session = "mouse"
    start(tmux, folder, session, torvik, "--drive-c", folder, "--exec", program)
    if not wait_for(lambda: "mouse-1" in tmux.pane(session).replace(" ", "")):
        return [f"the program's first line never showed:\n{tmux.pane(session)}"]
    if not wait_for(lambda: tmux.show(session, MODES) == "11"):
        failures.append(f"the terminal was not asked for SGR reports: {tmux.show(session, MODES)}")
    steps = [("\x1b[<0;10;5M", (10, 5), 1), ("\x1b[<32;31;12M", (31, 12), 1), ("\x1b[<0;31;12m", (31, 12), 0),
             ("\x1b[<2;80;25M", (80, 25), 2), ("\x1b[<2;200;90m", (80, 25), 0)]
    for report, cell, buttons in steps:
        tmux("send-keys", "-t", session, "-l", report)
        x, y = cell_reading(*cell)
        line = f" {x}  {y}  {buttons}"
        if not wait_for(lambda: line in tmux.pane(session), 5):
            failures.append(f"{report[1:]!r}: no line {line!r}:\n{tmux.pane(session)}")
    tmux("send-keys", "-t", session, "q")
    if not wait_for(lambda: os.path.exists(os.path.join(folder, "after"))):
        return failures + [f"the program did not end:\n{tmux.pane(session)}"]
    if tmux.show(session, MODES) != "00":
        failures.append(f"the terminal was left asked for mouse reports: {tmux.show(session, MODES)}")
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--torvik", required=True)
    args = parser.parse_args()
    if shutil.which("tmux") is None:
        print("tmux is not installed: skipped")
        return SKIPPED
    torvik = os.path.abspath(args.torvik)
    with tempfile.TemporaryDirectory(prefix="torvik-mouse-") as folder:
        program = compile_basic(torvik, SOURCE, folder)
        tmux = Tmux(os.path.join(folder, "socket"))
        try:
            failures = run(tmux, folder, torvik, str(program))
        finally:
            try:
                tmux("kill-server")
            except subprocess.TimeoutExpired:
                pass
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
