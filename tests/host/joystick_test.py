#!/usr/bin/env python3
"""Joysticks on the game port: JOYSTICK.COM's readings with sticks plugged in by --joystick.

Runs JOYSTICK.COM headless, with the host clock and with --virtual-time, which must read
the same: with no stick every axis reads 0, the buttons are up (F0) and the equipment word
shows no game adapter; with joystick A (and B) held at positions along each axis, the
polled readings and interrupt 15h 84h's grow with the position, axes keep to their own
bits, pressed buttons read 0 in bits 4-7 and the equipment word shows the adapter.
Then JOYSTICK.BAS, compiled by torvik, reads the sticks through the run-time's MOUSE(n)
after DEF MOUSE 1 and 2, and the light pen (never triggered headless) after DEF MOUSE 3.

    joystick_test.py --torvik PATH --program JOYSTICK.COM --basic JOYSTICK.BAS
"""

import argparse
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

POSITIONS = [-1, -0.5, 0, 0.5, 1]


def read(torvik, program, sticks, extra):
    options = [option for stick, value in zip(["--joystick", "--joystick-b"], sticks) if value
               for option in (stick, value)]
    run = subprocess.run([torvik, "--headless", "--stdout", "--timeout", "30", *extra, *options, "--exec", program],
                         stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    if run.returncode != 0:
        raise AssertionError(f"JOYSTICK.COM {options} ended with {run.returncode}: {run.stderr.decode()}")
    words = run.stdout.decode().split()
    # axes AX AY BX BY buttons HH bios AX AY BX BY HH equipment N
    if len(words) != 15 or words[0] != "axes" or words[5] != "buttons" or words[7] != "bios":
        raise AssertionError(f"JOYSTICK.COM printed {run.stdout!r}")
    return {"axes": [int(w) for w in words[1:5]], "buttons": int(words[6], 16),
            "bios": [int(w) for w in words[8:12]], "bios_buttons": int(words[12], 16), "equipment": int(words[14])}


def increasing(values):
    return all(a < b for a, b in zip(values, values[1:]))


def check(torvik, program, extra):
    label = " ".join(extra) or "host clock"
    none = read(torvik, program, [None, None], extra)
    print(f"{label}: no joystick: {none}")
    if none != {"axes": [0] * 4, "buttons": 0xF0, "bios": [0] * 4, "bios_buttons": 0xF0, "equipment": 0}:
        raise AssertionError(f"without a joystick: {none}")
    readings = []
    for i, position in enumerate(POSITIONS):
        # A's x and B's y move up; A's y and B's x move down; the buttons take turns.
        mirrored = POSITIONS[-1 - i]
        got = read(torvik, program, [f"{position},{mirrored},{i % 4}", f"{mirrored},{position},{(i + 1) % 4}"], extra)
        print(f"{label}: A at {position},{mirrored} B at {mirrored},{position}: {got}")
        expected_buttons = 0xF0 & ~((i % 4) << 4) & ~(((i + 1) % 4) << 6)
        if got["buttons"] != expected_buttons or got["bios_buttons"] != expected_buttons:
            raise AssertionError(f"buttons {got['buttons']:02X}/{got['bios_buttons']:02X}, not {expected_buttons:02X}")
        if got["equipment"] != 1:
            raise AssertionError("the equipment word shows no game adapter with a joystick plugged in")
        readings.append(got)
    for key in ("axes", "bios"):
        for axis, grows in enumerate([True, False, False, True]):
            values = [r[key][axis] for r in readings]
            if not increasing(values if grows else values[::-1]):
                raise AssertionError(f"{key} axis {axis} does not follow the position: {values}")
            # The same position reads the same on another axis, but for a poll (4) lost or
            # gained where the axis' timer falls between two polls.
            if any(abs(a - r[key][3 - axis]) > 4 for a, r in zip(values, readings)):
                raise AssertionError(f"{key} axes {axis} and {3 - axis} differ for the same positions")
    # The ends of the axis: about 24 us and 1124 us, polls counted 4 times.
    if readings[0]["axes"][0] > 400 or readings[-1]["axes"][0] < 4000:
        raise AssertionError(f"the axis' range is {readings[0]['axes'][0]}-{readings[-1]['axes'][0]}")
    return readings


def basic_rows(torvik, folder, sticks):
    options = [option for stick, value in zip(["--joystick", "--joystick-b"], sticks) if value
               for option in (stick, value)]
    screen = Path(folder) / "screen.txt"
    run = subprocess.run([torvik, "--headless", "--timeout", "30", "--drive-c", folder, "--screen-text", str(screen),
                          *options, "--exec", str(Path(folder) / "JOYSTICK.COM")],
                         stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    if run.returncode != 0:
        raise AssertionError(f"JOYSTICK.BAS {options} ended with {run.returncode}: {run.stderr.decode()}")
    rows = [[int(word) for word in line.split()] for line in screen.read_text().splitlines() if line.strip()]
    if len(rows) != 3 or any(len(row) != 3 for row in rows):
        raise AssertionError(f"JOYSTICK.BAS showed {rows}")
    print(f"JOYSTICK.BAS with {options or 'no joystick'}: {rows}")
    return rows


def check_basic(torvik, source):
    with tempfile.TemporaryDirectory() as folder:
        shutil.copyfile(source, Path(folder) / "JOYSTICK.BAS")
        run = subprocess.run([torvik, "--drive-c", folder, "--timeout", "20", "JOYSTICK", "JOYSTICK"],
                             stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        if run.returncode != 0 or not (Path(folder) / "JOYSTICK.COM").is_file():
            raise AssertionError(f"JOYSTICK.BAS does not compile: {run.stdout.decode()}{run.stderr.decode()}")
        if basic_rows(torvik, folder, [None, None]) != [[0, 0, 0]] * 3:
            raise AssertionError("without a joystick MOUSE(n) is not 0")
        low, middle, high = (basic_rows(torvik, folder, [f"{p},{-p},{b}", f"{-p},{p},{3 - b}"])
                             for p, b in ((-1, 1), (0, 3), (1, 2)))
        for stick in (0, 1):
            for axis in (0, 1):
                grows = (stick + axis) % 2 == 0  # A's x and B's y follow the position, the others go against it
                values = [rows[stick][axis] for rows in (low, middle, high)]
                if not increasing(values if grows else values[::-1]):
                    raise AssertionError(f"MOUSE({axis + 1}) of joystick {'AB'[stick]} reads {values}")
        if [rows[0][2] for rows in (low, middle, high)] != [1, 3, 2] or \
                [rows[1][2] for rows in (low, middle, high)] != [2, 0, 1]:
            raise AssertionError("MOUSE(3) does not give the buttons pressed")
        if any(rows[2] != [0, 0, 0] for rows in (low, middle, high)):
            raise AssertionError("the light pen reads something with no pen held")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--torvik", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--basic", required=True)
    args = parser.parse_args()
    try:
        host = check(args.torvik, args.program, [])
        virtual = check(args.torvik, args.program, ["--virtual-time"])
        if host != virtual:
            raise AssertionError("the host clock and virtual time read differently")
        check_basic(args.torvik, args.basic)
    except AssertionError as error:
        print(f"FAILED: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
