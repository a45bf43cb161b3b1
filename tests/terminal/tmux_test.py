#!/usr/bin/env python3
"""torvik's terminal front end in a real terminal: tmux types keys at a small program
that prints the key words it reads, the pane must show them, and the terminal must be
as it was afterwards, both when the program ends and when torvik is sent SIGTERM. A
graphics mode must fill the pane with half blocks in the shape of a monitor. Then
the Editor is driven with the Alt keys of its marks, find and replace, which the terminal
sends as an Esc before the letter. A compiled program's BEEP rings the terminal's bell.
Skips (exit 77) only where tmux is missing."""

import argparse
import os
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
KEYS = ["a", "b", "F1", "M-x", "C-Left", "Up", "Home", "NPage", "Enter", "Tab", "BTab"]
WORDS = "1E61 3062 3B00 2D00 7300 4800 4700 5100 1C0D 0F09 0F00"


class Tmux:
    def __init__(self, socket):
        self.socket = socket
        self.environment = {k: v for k, v in os.environ.items() if k != "TMUX"}
        self.environment["LC_ALL"] = "C.UTF-8"

    def __call__(self, *args):
        result = subprocess.run(["tmux", "-u", "-S", self.socket, "-f", "/dev/null", *args], env=self.environment,
                                capture_output=True, text=True, timeout=10)
        return result.stdout

    def pane(self, session):
        return self("capture-pane", "-p", "-t", session)

    def show(self, session, formats):
        return self("display-message", "-p", "-t", session, formats).strip()


def wait_for(condition, seconds=10.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.05)
    return condition()


def descendant_named(root, name):
    """The process below `root` whose command is `name`."""
    parents = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            with open(f"/proc/{entry}/comm") as comm:
                parents[int(entry)] = (int(fields[1]), comm.read().strip())
        except OSError:
            continue
    for pid, (parent, command) in parents.items():
        if command != name:
            continue
        while parent in parents and parent != root:
            parent = parents[parent][0]
        if parent == root:
            return pid
    return None


def start(tmux, folder, session, torvik, *arguments):
    # The shell around torvik records the terminal's settings before and after it, then
    # keeps the pane alive to be looked at.
    script = 'stty -g > before; "$0" "$@"; echo $? > status; stty -g > settings; mv settings after; sleep 60'
    command = " ".join(shlex.quote(part) for part in ["sh", "-c", script, torvik, *arguments])
    tmux("new-session", "-d", "-x", "80", "-y", "25", "-s", session, "-c", folder, command)


def check_left_clean(tmux, folder, session, expected_status, failures):
    status_file = os.path.join(folder, "status")
    if not wait_for(lambda: os.path.exists(os.path.join(folder, "after"))):
        failures.append(f"{session}: torvik did not end")
        return
    with open(status_file) as f:
        status = f.read().strip()
    if status != expected_status:
        failures.append(f"{session}: exit status {status}, not {expected_status}")
    with open(os.path.join(folder, "before")) as before, open(os.path.join(folder, "after")) as after:
        if before.read() != after.read():
            failures.append(f"{session}: the terminal's settings were not restored (stty -g differs)")
    state = tmux.show(session, "alternate=#{alternate_on} cursor=#{cursor_flag} wrap=#{wrap_flag}")
    if state != "alternate=0 cursor=1 wrap=1":
        failures.append(f"{session}: the terminal was left with {state}")
    for name in ("before", "after", "status"):
        os.remove(os.path.join(folder, name))


def typing(tmux, folder, torvik, program):
    failures = []
    start(tmux, folder, "typing", torvik, "--exec", program)
    if not wait_for(lambda: "keys:" in tmux.pane("typing")):
        return [f"the program's prompt never showed:\n{tmux.pane('typing')}"]
    pane = tmux.pane("typing")
    if "╔══ TKEYS ══╗" not in pane:
        failures.append(f"the box drawing characters are not shown as such:\n{pane}")
    for key in KEYS:
        tmux("send-keys", "-t", "typing", key)
    if not wait_for(lambda: f"keys: {WORDS}" in tmux.pane("typing")):
        failures.append(f"the key words are not {WORDS}:\n{tmux.pane('typing')}")
    tmux("send-keys", "-t", "typing", "C-c")
    check_left_clean(tmux, folder, "typing", "0", failures)
    # torvik prints what the screen showed once the terminal is itself again.
    pane = tmux.pane("typing")
    if f"{WORDS} 2E03" not in pane or "bye" not in pane:
        failures.append(f"the program's last screen was not printed after it:\n{pane}")
    return failures


def graphics(tmux, folder, torvik, draw_program):
    # Mode 13h in half blocks: 25 rows of cells are 50 pixel rows, and 4:3 makes them 67
    # columns wide, at the top left.
    start(tmux, folder, "graphics", torvik, "--exec", draw_program)
    blocks = ["▀" * 67] * 25
    if not wait_for(lambda: [row.rstrip() for row in tmux.pane("graphics").split("\n")[:25]] == blocks):
        return [f"mode 13h is not 67 x 25 half blocks:\n{tmux.pane('graphics')}"]
    failures = []
    tmux("send-keys", "-t", "graphics", " ")
    check_left_clean(tmux, folder, "graphics", "0", failures)
    return failures


def terminated(tmux, folder, torvik, program):
    failures = []
    start(tmux, folder, "terminated", torvik, "--exec", program)
    if not wait_for(lambda: "keys:" in tmux.pane("terminated")):
        return [f"the program's prompt never showed:\n{tmux.pane('terminated')}"]
    pid = descendant_named(int(tmux.show("terminated", "#{pane_pid}")), "torvik")
    if pid is None:
        return ["torvik's process was not found"]
    os.kill(pid, signal.SIGTERM)
    check_left_clean(tmux, folder, "terminated", str(128 + signal.SIGTERM), failures)
    return failures


# The Editor's steps: the keys, then what the pane must show, by row. A lone Esc is the Esc
# key only when nothing follows it within the front end's Esc timeout.
BOTTOM = "═══ Bottom of Program ═══"
EDITING = [
    ("a line mark of lines 1-2 copied after line 3",
     ["Escape", "M-l", "Down", "M-l", "C-End", "M-c"],
     {1: "00010 PRINT 1", 2: "00020 PRINT 2", 3: "00030 PRINT 3", 4: "00010 PRINT 1", 5: "00020 PRINT 2", 6: BOTTOM}),
    ("the marked lines deleted",
     ["M-d"],
     {1: "00030 PRINT 3", 2: "00010 PRINT 1", 3: "00020 PRINT 2", 4: BOTTOM}),
    ("the command line's text found, in small letters",
     ["Escape", "print 2", "M-f"],
     {22: "print 2", 23: " " * 58 + "7  3 Replace"}),
    ("a replacement asked for",
     ["Escape", "Home", "M-e", "/2/22/", "M-r"],
     {23: "Confirm to replace (y/n)" + " " * 34 + "7  3 Replace"}),
    ("the replacement made", ["y"], {3: "00020 PRINT 22"}),
    ("a block mark copied to the line's end",
     ["Home"] + ["Right"] * 6 + ["M-b"] + ["Right"] * 4 + ["M-b", "End", "M-c"],
     {3: "00020 PRINT 22PRINT"}),
]


def editing(tmux, folder, torvik):
    failures = []
    with open(os.path.join(folder, "PROG.BAS"), "w", newline="") as program:
        program.write("10 PRINT 1\r\n20 PRINT 2\r\n30 PRINT 3\r\n")
    start(tmux, folder, "editing", torvik, "--drive-c", folder, "PROG")
    if not wait_for(lambda: "Loading PROG.BAS" in tmux.pane("editing")):
        return [f"the sign-on never showed:\n{tmux.pane('editing')}"]
    tmux("send-keys", "-t", "editing", " ")  # ends the sign-on's wait

    def rows():
        return tmux.pane("editing").split("\n")

    for what, keys, expected in EDITING:
        for key in keys:
            tmux("send-keys", "-t", "editing", key)
            if key == "Escape":
                time.sleep(0.2)
        if not wait_for(lambda: all(rows()[row] == text for row, text in expected.items()), 5):
            failures.append(f"{what}: rows {expected} expected, the pane is:\n{tmux.pane('editing')}")
            return failures
    for key in ["Escape", "Home", "M-e", "QUIT", "Enter"]:
        tmux("send-keys", "-t", "editing", key)
        if key == "Escape":
            time.sleep(0.2)
    check_left_clean(tmux, folder, "editing", "0", failures)
    return failures


def ringing(tmux, folder, torvik):
    """BELL.COM's BEEP between two texts: the pane's output, piped to a file, holds one
    bell, after the first text."""
    with open(os.path.join(folder, "BELL.BAS"), "w", newline="") as source:
        source.write('10 PRINT "ring";: DELAY 300: BEEP: PRINT "rung": DELAY 1000\r\n')
    subprocess.run([torvik, "--drive-c", folder, "BELL", "BELL"], cwd=folder, stdin=subprocess.DEVNULL,
                   capture_output=True, timeout=60)
    if not os.path.exists(os.path.join(folder, "BELL.COM")):
        return ["BELL.BAS did not compile"]
    output = os.path.join(folder, "output")
    # The pipe is there before torvik starts.
    command = f"sleep 0.5; {shlex.quote(torvik)} --exec BELL.COM; sleep 60"
    tmux("new-session", "-d", "-x", "80", "-y", "25", "-s", "ringing", "-c", folder, command)
    tmux("pipe-pane", "-o", "-t", "ringing", f"cat > {shlex.quote(output)}")
    if not wait_for(lambda: "ringrung" in tmux.pane("ringing")):
        return [f"BELL.COM's texts never showed:\n{tmux.pane('ringing')}"]
    with open(output, "rb") as piped:
        sent = piped.read()
    if sent.count(b"\a") != 1 or sent.find(b"\a") < sent.find(b"ring"):
        return [f"the terminal was not sent one bell after the first text: {sent!r}"]
    return []


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--torvik", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--draw-program", required=True)
    args = parser.parse_args()
    if shutil.which("tmux") is None:
        print("tmux is not installed: skipped")
        return SKIPPED
    torvik = os.path.abspath(args.torvik)
    program = os.path.abspath(args.program)
    with tempfile.TemporaryDirectory(prefix="torvik-tmux-") as folder:
        tmux = Tmux(os.path.join(folder, "socket"))
        try:
            failures = (typing(tmux, folder, torvik, program) + terminated(tmux, folder, torvik, program) +
                        graphics(tmux, folder, torvik, os.path.abspath(args.draw_program)) +
                        editing(tmux, folder, torvik) + ringing(tmux, folder, torvik))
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
