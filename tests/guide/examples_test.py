#!/usr/bin/env python3
"""Compiles every program of examples/ with torvik's one-step compile (a chain file with
/C where another program runs it), runs it headless with the keys a user would type, and
checks the screen it leaves, line by line against regular expressions (a clock's time
is whatever the clock says). The drawing programs are compared with DOSBox by their
video memory instead (a ctest of tests/graphics/compare_video.py each).

    examples_test.py --torvik build/torvik

Exit status: 0 every example did what it should, 1 one did not, 2 bad usage.
"""

import argparse
import re
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True
HERE = Path(__file__).resolve().parent
EXAMPLES = HERE.parents[1] / "examples"
sys.path.insert(0, str(HERE))
from guide_examples import compile_example, run_in_torvik  # noqa: E402
from dos_machines import RunError  # noqa: E402

TIME = r"\d\d:\d\d:\d\d"
# the drawing programs, whose video memory tests/graphics/compare_video.py compares with DOSBox's
PICTURES = {"MANDEL"}
# program, the chain files it needs, its keys, the screen (regular expressions, one a row)
CASES = [
    ("GUESS", [], "7{Enter}50{Enter}75{Enter}88{Enter}81{Enter}84{Enter}", [
        "GUESS THE NUMBER", r"Lucky number \(any whole number\)\? 7",
        r"Your guess\? 50", "Higher.", r"Your guess\? 75", "Higher.", r"Your guess\? 88", "Lower.",
        r"Your guess\? 81", "Higher.", r"Your guess\? 84", "Right! It was 84 - you took 5 guesses."]),
    ("ADVENT", [], "n{Enter}e{Enter}x{Enter}w{Enter}w{Enter}n{Enter}", [
        "You are in a damp cellar. Stairs lead north.", "> n",
        "You are in a dusty hall. Doors lead east and west.", "> e",
        "You are in a library full of old books.", "> x", "Go N, S, E or W.",
        "You are in a library full of old books.", "> w",
        "You are in a dusty hall. Doors lead east and west.", "> w",
        "You are in a kitchen that smells of bread. A door leads north.", "> n",
        "You are in a garden in the sun. You are free!"]),
    ("CLOCK", [], "{wait 2000}x", [""] * 8 + [" {28}Press a key to stop", "", " {36}" + TIME, "",
                                           f"Stopped at {TIME} on \\d\\d/\\d\\d/\\d\\d"]),
    ("ADDRESS", [], "Ada Lovelace{Enter}555-0101{Enter}Alan Turing{Enter}555-0199{Enter}{Enter}", [
        "The book holds 0 entries.", r"Name \(Enter alone to stop\)\? Ada Lovelace", r"Telephone\? 555-0101",
        r"Name \(Enter alone to stop\)\? Alan Turing", r"Telephone\? 555-0199", r"Name \(Enter alone to stop\)\?",
        "", "No. Name                    Telephone", "  1 Ada Lovelace            555-0101",
        "  2 Alan Turing             555-0199"]),
    ("SORTS", [], "", ["Sorting 400 numbers", r"Bubble sort: sorted, 46 to 9991 in +\d*\.\d\d s",
                       r"Shell sort:  sorted, 46 to 9991 in +\d*\.\d\d s"]),
    ("BOUNCE", [], "", ["-" * 41] + ["\\|O {38}\\|" if row == 3 else "\\| {39}\\|" for row in range(1, 12)]
     + ["-" * 41, "", "The ball hit the walls 37 times and rests at column 1 row 3"]),
    # the mouse moved and its buttons held from the key script, a key between events
    ("MDRAW", [], "".join(f".{{mouse {x} {y} {b}}}{{wait 50}}" for x, y, b in (
        (40, 40, "L"), (49, 40, "L"), (58, 40, "L"), (58, 56, "L"), (49, 40, "R"), (300, 300, ""))) + "q",
     ["", "", "    \u2588 \u2588", "      \u2588"] + [""] * 19 + ["Goodbye."]),
    ("CHAINA", ["CHAINB"], "Grace{Enter}", [
        r"What is your name\? Grace", r"Handing over to CHAINB\.CHN\.\.\.", "Hello from the chain file, Grace.",
        "Your name has 5 letters; backwards it is ecarG"]),
]


def source(name):
    return (EXAMPLES / f"{name}.BAS").read_text(encoding="cp437").splitlines()


def check(torvik, name, chains, keys, expected):
    with tempfile.TemporaryDirectory(prefix="example-") as temp:
        folder = Path(temp)
        for chain in chains:
            status, printed = compile_example(torvik, folder, chain, source(chain), chain=True)
            if status != 0:
                return [f"{chain}.BAS did not compile:", *printed]
        status, printed = compile_example(torvik, folder, name, source(name))
        if status != 0:
            return [f"{name}.BAS did not compile:", *printed]
        try:
            shown = run_in_torvik(torvik, folder, name, keys)
        except RunError as error:
            return [f"{name}: {error}"]
    if len(shown) == len(expected) and all(re.fullmatch(want, got) for want, got in zip(expected, shown)):
        return []
    return [f"{name} left the screen:", *(f"  |{line}|" for line in shown), "  expected:",
            *(f"  /{line}/" for line in expected)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--torvik", type=Path, required=True)
    options = parser.parse_args()
    listed = {name for name, *_ in CASES} | {chain for _, chains, *_ in CASES for chain in chains} | PICTURES
    present = {path.stem for path in EXAMPLES.glob("*.BAS")}
    problems = [f"examples/{name}.BAS has no case here" for name in sorted(present - listed)]
    for name, chains, keys, expected in CASES:
        problems += check(options.torvik.resolve(), name, chains, keys, expected)
    if problems:
        print("\n".join(problems))
        return 1
    print(f"{len(CASES)} example programs did what they should")
    return 0


if __name__ == "__main__":
    sys.exit(main())
