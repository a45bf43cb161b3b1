#!/usr/bin/env python3
"""What torvik does to the terminal it was started from when it does not draw the PC's
screen there: the one-step compile's listing shows control bytes of a source line as the
PC's glyphs (a line holding ESC must neither set the terminal's title nor clear it), and
torvik started in the background of its terminal ends instead of stopping for ever,
headless with its work done, in the terminal with one line and status 2. Skips (exit 77)
only where tmux is missing."""

import argparse
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
from tmux_test import SKIPPED, Tmux, wait_for  # noqa: E402

# A source line with an error, so the compile lists it: a title and a screen clear.
HOSTILE_LINE = b"20 X \x1b]0;PWNED\x07\x1b[2J"


def run_in_pane(tmux, folder, session, script, torvik):
    """Runs `script` (torvik is $0) in a pane; it writes its status to a file, then the
    pane stays to be looked at. Returns the status, or None if the script never ended."""
    status_file = os.path.join(folder, f"{session}.status")
    shell = f'{script}; echo $? > {shlex.quote(status_file)}.part; mv {shlex.quote(status_file)}.part {shlex.quote(status_file)}; sleep 60'
    command = " ".join(shlex.quote(part) for part in ["sh", "-c", shell, torvik])
    tmux("new-session", "-d", "-x", "80", "-y", "25", "-s", session, "-c", folder, command)
    if not wait_for(lambda: os.path.exists(status_file), 15):
        return None
    with open(status_file) as f:
        return f.read().strip()


def listing_shows_glyphs(tmux, folder, torvik):
    with open(os.path.join(folder, "PROG.BAS"), "wb") as f:
        f.write(b"10 PRINT 1\r\n" + HOSTILE_LINE + b"\r\n")
    status = run_in_pane(tmux, folder, "listing", '"$0" PROG OUT', torvik)
    pane = tmux.pane("listing")
    failures = []
    if status != "1":
        failures.append(f"listing: exit status {status}, not 1:\n{pane}")
    if "Compiling..." not in pane or "\u2190]0;PWNED" not in pane:
        failures.append(f"listing: the line with ESC is not shown with the PC's arrow glyph:\n{pane}")
    if "PWNED" in tmux.show("listing", "#{pane_title}"):
        failures.append("listing: a source line set the terminal's title")
    return failures


def background(tmux, folder, torvik, program):
    failures = []
    # set -m: each job in a process group of its own, the shell's in the foreground.
    status = run_in_pane(tmux, folder, "headless", 'set -m; "$0" PROG OUT2 & wait $!', torvik)
    if status != "1" or "Compiling..." not in tmux.pane("headless"):
        failures.append(f"headless in the background: status {status}, not 1 with the listing:\n{tmux.pane('headless')}")
    script = f'set -m; "$0" --exec {shlex.quote(program)} 2> refused & wait $!'
    status = run_in_pane(tmux, folder, "terminal", script, torvik)
    with open(os.path.join(folder, "refused")) as f:
        refused = f.read()
    if status != "2" or refused.count("\n") != 1 or "background" not in refused:
        failures.append(f"terminal run in the background: status {status}, not 2 with one line: {refused!r}")
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--torvik", required=True)
    parser.add_argument("--program", required=True)
    args = parser.parse_args()
    if shutil.which("tmux") is None:
        print("tmux is not installed: skipped")
        return SKIPPED
    torvik = os.path.abspath(args.torvik)
    program = os.path.abspath(args.program)
    with tempfile.TemporaryDirectory(prefix="torvik-host-tmux-") as folder:
        tmux = Tmux(os.path.join(folder, "socket"))
        try:
            failures = listing_shows_glyphs(tmux, folder, torvik) + background(tmux, folder, torvik, program)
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
