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
  REM modes A M1 M2 ...           the program runs again on adapter A with its first MODE
                                  statement's number replaced by each M
  REM same-picture M1 M2 ...      the program runs again on the VGA (an S3 with VESA in
                                  DOSBox) with its first MODE statement's number replaced
                                  by each M; every run must agree between the machines,
                                  and the pictures must agree in logical coordinates
                                  (1024 x 768) wherever they are of one colour nearby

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
SAME_PICTURE = re.compile(r"REM same-picture ((?:\d+ ?)+)\s*$")
MODES = re.compile(r"REM modes ([a-z]+) ((?:\d+ ?)+)\s*$")
FIRST_MODE = re.compile(rb"\bMODE +\d+")
LOGICAL_STEP, NEARBY = 8, 8  # the grid of logical points compared, and the neighbourhood that must be uniform

# Pixel layouts by mode: (width, height, kind, bytes per row); kind: "cga2"/"cga4" are
# interleaved 2000h apart, "planar" is four planes one after the other, "packed" one byte a pixel.
LAYOUTS = {
    7: (720, 348, "hercules", 90), 4: (320, 200, "cga4", 80), 5: (320, 200, "cga4", 80), 6: (640, 200, "cga2", 80),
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
    if kind == "hercules":
        return memory[0x2000 * (y & 3) + row * (y // 4) + x // 8] >> (7 - (x & 7)) & 1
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


def logical_colour(dump, x, y):
    """The colour at logical point (x, y) of a 1024 x 768 picture, scaled as the run-time scales."""
    mode = struct.unpack_from("<H", dump)[0]
    width, height = LAYOUTS[mode][:2]
    return pixel(dump, x * width // 1024, y * height // 768)


def uniform_colour(dump, x, y):
    """The colour at (x, y) when its logical neighbourhood has that colour alone, else None."""
    colours = {logical_colour(dump, x + dx, y + dy) for dx in (-NEARBY, 0, NEARBY) for dy in (-NEARBY, 0, NEARBY)}
    return colours.pop() if len(colours) == 1 else None


def picture_differences(dumps):
    """Where pictures of several modes disagree at logical points that each shows uniformly."""
    problems, compared = [], 0
    for y in range(NEARBY, 768 - NEARBY, LOGICAL_STEP):
        for x in range(NEARBY, 1024 - NEARBY, LOGICAL_STEP):
            colours = {mode: uniform_colour(dump, x, y) for mode, dump in dumps.items()}
            if None in colours.values():
                continue
            compared += 1
            if len(set(colours.values())) > 1 and len(problems) < 8:
                problems.append(f"  logical point ({x}, {y}): colours by MODE {colours}")
    if compared < 100:
        problems.append(f"  only {compared} logical points are of one colour in every picture: too few to compare")
    return problems, compared


def mode_variant(source, folder, mode):
    """A copy of the program whose first MODE statement asks for `mode`, under an 8.3 name."""
    text = source.read_bytes()
    if not FIRST_MODE.search(text):
        raise UsageError(f"{source.name}: same-picture needs a MODE statement")
    variant = folder / f"M{mode}{source.stem[:8 - 1 - len(str(mode))]}.BAS".upper()
    variant.write_bytes(FIRST_MODE.sub(f"MODE {mode}".encode(), text, count=1))
    return variant


def directives(source):
    adapters, pixels, pending, modes, variants = ["vga"], [], {}, [], []
    for line in source.read_text(errors="replace").splitlines():
        if match := ADAPTERS.search(line):
            adapters = match.group(1).split()
        elif match := EXPECT_PIXEL.search(line):
            pixels.append((match.group(1), *map(int, match.groups()[1:])))
        elif match := PENDING.search(line):
            pending[match.group(1)] = match.group(2)
        elif match := SAME_PICTURE.search(line):
            modes = [int(m) for m in match.group(1).split()]
        elif match := MODES.search(line):
            variants += [(match.group(1), int(m)) for m in match.group(2).split()]
    for adapter in adapters + [p[0] for p in pixels] + list(pending) + [v[0] for v in variants]:
        if adapter not in DOSBOX_MACHINES:
            raise UsageError(f"{source.name}: no adapter {adapter!r} in both machines")
    return adapters, pixels, pending, modes, variants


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
    adapters, pixels, pending, modes, variants = directives(source)
    problems, notes = [], []
    runs = [(source, adapter) for adapter in adapters]
    with tempfile.TemporaryDirectory(prefix="video-") as temp:
        workdir = Path(temp)
        (workdir / "compile").mkdir()
        (workdir / "programs").mkdir()
        runs += [(mode_variant(source, workdir, mode), adapter) for adapter, mode in variants]
        same = [mode_variant(source, workdir, mode) for mode in modes]
        runs += [(variant, "vga") for variant in same]
        pictures, compared = {}, 0
        try:
            dumper = build_program(DUMPER, workdir / "programs")
            for program_source, adapter in runs:
                program = compile_basic(options.torvik, program_source, workdir / "compile")
                program = Path(shutil.copy(program, workdir / "programs" / program.name))
                label = adapter if program_source == source else f"{adapter}, {program.stem}"
                dosbox_dump = run_dosbox(dosbox, workdir, [dumper, program], adapter)
                if program_source == source:
                    problems += pixel_problems("DOSBox", dosbox_dump, adapter, pixels)
                elif program_source in same:
                    pictures[program.stem] = dosbox_dump
                if adapter in pending:
                    notes.append(f"torvik on {label} pending: {pending[adapter]}")
                    continue
                torvik_dump = run_torvik(options.torvik, workdir, [dumper, program], adapter)
                if program_source == source:
                    problems += pixel_problems("torvik", torvik_dump, adapter, pixels)
                if dosbox_dump != torvik_dump:
                    problems.append(f"on {label} the video memory of DOSBox and torvik differs:")
                    problems += differences(dosbox_dump, torvik_dump)
            if pictures:
                found, compared = picture_differences(pictures)
                if found:
                    problems.append("the pictures of the modes differ in logical coordinates:")
                    problems += found
        except RunError as error:
            print(f"{source.name}: {error}")
            return EXIT_DIFFERENT
    for note in notes:
        print(f"{source.name}: {note}")
    if problems:
        print(f"{source.name}: " + "\n".join(problems))
        return EXIT_DIFFERENT
    also = "".join(f", {adapter} as MODE {mode}" for adapter, mode in variants)
    also += f"; MODE {', '.join(map(str, modes))} show the same picture at {compared} points" if modes else ""
    print(f"{source.name}: video memory agrees in DOSBox and torvik on {', '.join(adapters)}{also}")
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
