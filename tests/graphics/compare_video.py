#!/usr/bin/env python3
"""Compiles a BASIC drawing program with torvik's one-step compile and runs it in DOSBox
and in torvik under tests/dos/DUMPGFX.ASM, which dumps the video memory of the mode the
program leaves; the dumps must agree byte for byte, for every adapter the program names.

    compare_video.py --torvik build/torvik PROG.BAS

Lines of the program:
  REM adapters cga ega vga        the adapters to compare on (both machines have them)
  REM expect-pixel A X Y C        on adapter A the pixel (X, Y) has colour C
  REM pending A reason            torvik's run on adapter A is not compared yet, because
                                  its hardware lacks what the reason names (DOSBox still
                                  runs and its pixels must hold the expect-pixel lines)

Exit status: 0 agreed, 1 differed or failed, 2 bad usage, 77 DOSBox is not installed.
"""

import argparse
import os
import re
import shutil
import struct
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
from dos_machines import (DOSBOX_MACHINES, REPO, RunError, UsageError,  # noqa: E402
                          build_program, compile_basic, fresh_drive, run_with_limit)

EXIT_SAME, EXIT_DIFFERENT, EXIT_USAGE, EXIT_SKIP = 0, 1, 2, 77
DUMPER = REPO / "tests" / "dos" / "DUMPGFX.ASM"
DUMP_NAME = "GFX.DMP"
ADAPTERS = re.compile(r"REM adapters ((?:[a-z]+ ?)+)\s*$")
EXPECT_PIXEL = re.compile(r"REM expect-pixel ([a-z]+) (\d+) (\d+) (\d+)\s*$")
PENDING = re.compile(r"REM pending ([a-z]+) (.+?)\s*$")

# Pixel layouts by mode: (width, height, kind, bytes per row); kind: "cga2"/"cga4" are
# interleaved 2000h apart, "planar" is four planes one after the other, "packed" one byte a pixel.
LAYOUTS = {
    4: (320, 200, "cga4", 80), 5: (320, 200, "cga4", 80), 6: (640, 200, "cga2", 80),
    0x0D: (320, 200, "planar", 40), 0x0E: (640, 200, "planar", 80), 0x10: (640, 350, "planar", 80),
    0x11: (640, 480, "planar", 80), 0x12: (640, 480, "planar", 80), 0x13: (320, 200, "packed", 320),
    0x100: (640, 400, "packed", 640), 0x101: (640, 480, "packed", 640), 0x102: (800, 600, "planar", 100),
}


def pixel(dump, x, y):
    """The colour of pixel (x, y) of a dump, or None for a mode without a known layout."""
    mode = struct.unpack_from("<H", dump)[0]
    memory = dump[4:]
    if mode not in LAYOUTS:
        return None
    width, height, kind, row = LAYOUTS[mode]
    if kind == "cga4":
        byte = memory[0x2000 * (y & 1) + row * (y // 2) + x // 4]
        return byte >> (6 - 2 * (x & 3)) & 3
    if kind == "cga2":
        return memory[0x2000 * (y & 1) + row * (y // 2) + x // 8] >> (7 - (x & 7)) & 1
    if kind == "planar":
        plane_size = row * height
        offset = row * y + x // 8
        return sum((memory[plane * plane_size + offset] >> (7 - (x & 7)) & 1) << plane for plane in range(4))
    return memory[row * y + x]


def differences(dosbox, torvik):
    """A few lines that locate where two dumps differ."""
    if dosbox[:2] != torvik[:2]:
        return [f"  modes differ: DOSBox {dosbox[0] | dosbox[1] << 8:X}h, torvik {torvik[0] | torvik[1] << 8:X}h"]
    if len(dosbox) != len(torvik):
        return [f"  dump sizes differ: DOSBox {len(dosbox)}, torvik {len(torvik)}"]
    mode = struct.unpack_from("<H", dosbox)[0]
    lines = []
    if mode in LAYOUTS:
        width, height = LAYOUTS[mode][:2]
        for y in range(height):
            row = [(x, pixel(dosbox, x, y), pixel(torvik, x, y)) for x in range(width)]
            wrong = [f"x {x}: {a}/{b}" for x, a, b in row if a != b]
            if wrong:
                lines.append(f"  row {y}: {len(wrong)} pixels differ (DOSBox/torvik) " + ", ".join(wrong[:6]))
            if len(lines) == 8:
                break
        return lines
    first = next(i for i in range(len(dosbox)) if dosbox[i] != torvik[i])
    return [f"  first differing byte at dump offset {first}: DOSBox {dosbox[first]:02X}, torvik {torvik[first]:02X}"]


def run_machine(command, drive_c, label, env=None, cwd=None):
    status, output, _ = run_with_limit(command, 60, env=env, cwd=cwd)
    if status is None:
        raise RunError(f"{label} did not finish within 60 s and was stopped")
    dump = next((p for p in drive_c.iterdir() if p.name.upper() == DUMP_NAME), None)
    if dump is None:
        raise RunError(f"{label} left no {DUMP_NAME} (exit status {status}); output:\n{output}")
    return dump.read_bytes()


def run_dosbox(dosbox, workdir, programs, adapter):
    drive_c = fresh_drive(workdir, "dosbox-c", programs)
    conf = workdir / "dosbox.conf"
    conf.write_text(
        "[sdl]\noutput=surface\n"
        f"[dosbox]\nmachine={DOSBOX_MACHINES[adapter]}\n"
        "[cpu]\ncore=normal\ncycles=max\n"
        "[dos]\nxms=false\nems=false\numb=false\n"
        f'[autoexec]\n@echo off\nmount c "{drive_c}"\nc:\ncls\n'
        f"{programs[0].name} {programs[1].name}\nexit\n")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", HOME=str(workdir))
    return run_machine([dosbox, "-conf", str(conf), "-noconsole"], drive_c, "DOSBox", env, workdir)


def run_torvik(torvik, workdir, programs, adapter):
    drive_c = fresh_drive(workdir, "torvik-c", programs)
    command = [str(torvik), "--headless", "--adapter", adapter, "--virtual-time", "--drive-c", str(drive_c),
               "--timeout", "40", "--exec", programs[0].name, programs[1].name]
    return run_machine(command, drive_c, "torvik", cwd=drive_c)


def directives(source):
    adapters, pixels, pending = ["vga"], [], {}
    for line in source.read_text(errors="replace").splitlines():
        if match := ADAPTERS.search(line):
            adapters = match.group(1).split()
        elif match := EXPECT_PIXEL.search(line):
            pixels.append((match.group(1), *map(int, match.groups()[1:])))
        elif match := PENDING.search(line):
            pending[match.group(1)] = match.group(2)
    for adapter in adapters + [p[0] for p in pixels] + list(pending):
        if adapter not in DOSBOX_MACHINES:
            raise UsageError(f"{source.name}: no adapter {adapter!r} in both machines")
    return adapters, pixels, pending


def pixel_problems(label, dump, adapter, pixels):
    problems = []
    for wanted_adapter, x, y, colour in pixels:
        if wanted_adapter == adapter and pixel(dump, x, y) != colour:
            problems.append(f"{label} on {adapter}: pixel ({x}, {y}) is {pixel(dump, x, y)}, expected {colour}")
    return problems


def compare(options):
    source = options.program
    if not source.is_file():
        raise UsageError(f"{source}: no such file")
    dosbox = shutil.which("dosbox")
    if dosbox is None:
        print("compare_video: DOSBox is not installed; skipped")
        return EXIT_SKIP
    adapters, pixels, pending = directives(source)
    problems, notes = [], []
    with tempfile.TemporaryDirectory(prefix="video-") as temp:
        workdir = Path(temp)
        (workdir / "compile").mkdir()
        (workdir / "programs").mkdir()
        try:
            program = compile_basic(options.torvik, source, workdir / "compile")
            program = Path(shutil.copy(program, workdir / "programs" / program.name))
            dumper = build_program(DUMPER, workdir / "programs")
            for adapter in adapters:
                dosbox_dump = run_dosbox(dosbox, workdir, [dumper, program], adapter)
                problems += pixel_problems("DOSBox", dosbox_dump, adapter, pixels)
                if adapter in pending:
                    notes.append(f"torvik on {adapter} pending: {pending[adapter]}")
                    continue
                torvik_dump = run_torvik(options.torvik, workdir, [dumper, program], adapter)
                problems += pixel_problems("torvik", torvik_dump, adapter, pixels)
                if dosbox_dump != torvik_dump:
                    problems.append(f"on {adapter} the video memory of DOSBox and torvik differs:")
                    problems += differences(dosbox_dump, torvik_dump)
        except RunError as error:
            print(f"{source.name}: {error}")
            return EXIT_DIFFERENT
    for note in notes:
        print(f"{source.name}: {note}")
    if problems:
        print(f"{source.name}: " + "\n".join(problems))
        return EXIT_DIFFERENT
    print(f"{source.name}: video memory agrees in DOSBox and torvik on {', '.join(adapters)}")
    return EXIT_SAME


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", type=Path, help="the BASIC program (an 8.3 name)")
    parser.add_argument("--torvik", type=Path, default=REPO / "build" / "torvik")
    try:
        options = parser.parse_args()
        options.torvik = options.torvik.resolve()
        return compare(options)
    except UsageError as error:
        print(f"compare_video: {error}", file=sys.stderr)
        return EXIT_USAGE


if __name__ == "__main__":
    sys.exit(main())
