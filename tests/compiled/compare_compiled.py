#!/usr/bin/env python3
"""Compiles a BASIC program with torvik's one-step compile into a .COM and runs that
program in DOSBox and in torvik, there with the 8087 and without it (--no-8087, so that
the run-time computes in software): the screens it leaves and its exit codes must agree.

    compare_compiled.py --torvik build/torvik PROG.BAS

Lines of the program of the form  REM expect-exit N  and  REM expect-row R text  also
state what the program must do, so that a fault both machines share is caught as well.
A line  REM compile-with OPTIONS  (--bounds, --base-one, --no-optimize, --locate-from-one) compiles it with the --compiler
tool and those options instead, as the configuration would. A line  REM fpu-may-differ
says that the program's results differ on purpose between the 8087 and the software:
the run without the 8087 then only has to end with the same exit code.

A line  REM expect-file NAME.EXT  names a file the program writes in drive C: it must
exist after every run and hold the same bytes in DOSBox and in torvik (with and without
the 8087). A line  REM expect-line NAME.EXT N text  also states line N (from 1; lines end
at CR LF, a final Ctrl-Z is no line; trailing blanks are not compared) of such a file.

Exit status: 0 agreed, 1 differed or failed, 2 bad usage, 77 DOSBox is not installed.
"""

import argparse
import os
import re
import shutil
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
from dos_machines import (DOSBOX_MACHINES, DUMP_NAME, REPO, RunError, UsageError,  # noqa: E402
                          compile_basic, fresh_drive, read_dump, row_text, run_torvik, run_with_limit,
                          screen_text)

EXIT_SAME, EXIT_DIFFERENT, EXIT_USAGE, EXIT_SKIP = 0, 1, 2, 77
DUMPER = REPO / "tests" / "dos" / "DUMPSCR.ASM"
EXIT_FILE = "EXITCODE.TXT"
EXPECT_EXIT = re.compile(r"REM expect-exit (\d+)\s*$")
EXPECT_ROW = re.compile(r"REM expect-row (\d+) ?(.*?)\s*$")
COMPILE_WITH = re.compile(r"REM compile-with ((?:--[a-z-]+ ?)+)\s*$")
FPU_MAY_DIFFER = re.compile(r"REM fpu-may-differ\s*$")
EXPECT_FILE = re.compile(r"REM expect-file ([A-Z0-9_]{1,8}(?:\.[A-Z0-9_]{1,3})?)\s*$")
EXPECT_LINE = re.compile(r"REM expect-line ([A-Z0-9_]{1,8}(?:\.[A-Z0-9_]{1,3})?) (\d+) ?(.*?)\s*$")


def compile_program(options, source, folder, compile_with):
    """torvik NAME.BAS NAME in a folder of its own (or the --compiler tool with the
    program's options): the .COM, or a RunError."""
    if not compile_with:
        return compile_basic(options.torvik, source, folder)
    if options.compiler is None or not options.compiler.is_file():
        raise UsageError(f"{source.name} wants --compiler (compile_with_options) for its options")
    shutil.copyfile(source, folder / source.name.upper())
    stem = source.stem.upper()
    command = [str(options.compiler), *compile_with, str(folder), stem]
    status, output, _ = run_with_limit(command, 40, cwd=folder)
    program = folder / f"{stem}.COM"
    if status != 0 or not program.is_file():
        raise RunError(f"the one-step compile ended with status {status}:\n{output}")
    return program


def run_dosbox_with_exit_code(dosbox, workdir, program, dumper):
    """The program after a silent CLS, its exit code written by the shell, then the
    screen dumper: a batch file on drive C, since DOSBox's autoexec section cannot hold
    that many lines. Errorlevel tests from 255 down jump to the line that writes the
    code (DOSBox's shell opens a line's redirection even when its IF is false)."""
    drive_c = fresh_drive(workdir, "dosbox-c", [program, dumper])
    batch = ["@echo off", "cls", program.name]
    batch += [f"if errorlevel {n} goto code{n}" for n in range(255, -1, -1)]
    for n in range(256):
        batch += [f":code{n}", f"echo {n} >{EXIT_FILE}", "goto dump"]
    batch += [":dump", dumper.name, "exit"]
    (drive_c / "RUN.BAT").write_bytes(("\r\n".join(batch) + "\r\n").encode())
    conf = Path(workdir) / "dosbox.conf"
    conf.write_text(
        "[sdl]\noutput=surface\n"
        f"[dosbox]\nmachine={DOSBOX_MACHINES['vga']}\n"
        "[cpu]\ncore=normal\ncycles=max\n"
        "[dos]\nxms=false\nems=false\numb=false\n"
        f'[autoexec]\n@echo off\nmount c "{drive_c}"\nc:\nRUN.BAT\nexit\n')
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", HOME=str(workdir))
    status, output, _ = run_with_limit([dosbox, "-conf", str(conf), "-noconsole"], 60, env=env,
                                       cwd=workdir)
    if status is None:
        raise RunError("DOSBox did not finish within 60 s and was stopped")
    dump = read_dump(drive_c, "DOSBox", f"exit status {status}; output:\n{output}")
    exit_file = next((p for p in drive_c.iterdir() if p.name.upper() == EXIT_FILE), None)
    words = exit_file.read_text(errors="replace").split() if exit_file else []
    if not words or not words[0].isdigit():
        raise RunError("DOSBox's shell wrote no exit code")
    return dump, int(words[0])


@dataclass
class Expectations:
    exit_code: int = None
    rows: dict = field(default_factory=dict)
    compile_with: list = field(default_factory=list)
    fpu_may_differ: bool = False
    files: list = field(default_factory=list)     # the names of the files to compare
    lines: dict = field(default_factory=dict)     # (name, line number) -> text


def expectations(source):
    expected = Expectations()
    for line in source.read_text(errors="replace").splitlines():
        if match := EXPECT_FILE.search(line):
            expected.files.append(match.group(1))
        elif match := EXPECT_LINE.search(line):
            expected.lines[(match.group(1), int(match.group(2)))] = match.group(3)
        elif match := EXPECT_EXIT.search(line):
            expected.exit_code = int(match.group(1))
        elif match := EXPECT_ROW.search(line):
            expected.rows[int(match.group(1))] = match.group(2)
        elif match := COMPILE_WITH.search(line):
            expected.compile_with = match.group(1).split()
        elif FPU_MAY_DIFFER.search(line):
            expected.fpu_may_differ = True
    for name, _ in expected.lines:
        if name not in expected.files:
            raise UsageError(f"{source.name}: expect-line of {name} without its expect-file line")
    return expected


def written_files(drive_c, names):
    """The named files a run left in its drive C (DOS names ignore case): name -> bytes,
    None for a file that is missing."""
    present = {entry.name.upper(): entry for entry in drive_c.iterdir() if entry.is_file()}
    return {name: present[name].read_bytes() if name in present else None for name in names}


def file_lines(data):
    text = data.decode("cp437")
    if text.endswith("\x1a"):
        text = text[:-1]
    return text.split("\r\n")


def file_problems(machine, files, expected_lines):
    """What the files of one run show against the program's expect-file and expect-line lines."""
    problems = [f"{machine} left no {name}" for name, data in files.items() if data is None]
    for (name, number), text in sorted(expected_lines.items()):
        if files[name] is None:
            continue
        lines = file_lines(files[name])
        shown = lines[number - 1].rstrip() if 0 < number <= len(lines) else None
        if shown != text:
            problems.append(f"{machine}: line {number} of {name} is {shown!r}, expected {text!r}")
    return problems


def file_differences(name_a, files_a, name_b, files_b):
    problems = []
    for name, data in files_a.items():
        if data is not None and files_b[name] is not None and data != files_b[name]:
            problems.append(f"{name} differs: {name_a} {data!r}\n    {name_b} {files_b[name]!r}")
    return problems


def screen_differences(name_a, dump_a, name_b, dump_b):
    """The rows where two screens differ, each shown as both machines left it."""
    width = max(len(name_a), len(name_b))
    lines = []
    for row in range(25):
        a, b = row_text(dump_a, row).rstrip(), row_text(dump_b, row).rstrip()
        if a != b:
            lines.append(f"  row {row:2} {name_a:>{width}} |{a}|\n         {name_b:>{width}} |{b}|")
    return lines


def run_problems(name, run, expected_exit, expected_rows):
    """What a torvik run shows against the program's own expect lines."""
    problems = []
    if expected_exit is not None and run.status != expected_exit:
        problems.append(f"{name}: exit code {run.status}, expected {expected_exit}")
    for row, text in sorted(expected_rows.items()):
        shown = row_text(run.dump, row).rstrip()
        if shown != text:
            problems.append(f"{name}: row {row} is |{shown}|, expected |{text}|")
    return problems


def compare(options):
    source = options.program
    if not source.is_file():
        raise UsageError(f"{source}: no such file")
    dosbox = shutil.which("dosbox")
    if dosbox is None:
        print("compare_compiled: DOSBox is not installed; skipped")
        return EXIT_SKIP
    expected = expectations(source)
    expected_exit, expected_rows, fpu_may_differ = expected.exit_code, expected.rows, expected.fpu_may_differ
    with tempfile.TemporaryDirectory(prefix="compiled-") as temp:
        workdir = Path(temp)
        (workdir / "compile").mkdir()
        (workdir / "programs").mkdir()
        try:
            program = compile_program(options, source, workdir / "compile", expected.compile_with)
            program = Path(shutil.copy(program, workdir / "programs" / program.name))
            dumper = workdir / "programs" / "DUMPSCR.COM"
            status, output, _ = run_with_limit(
                ["nasm", "-f", "bin", "-I", f"{DUMPER.parent}/", "-o", str(dumper), str(DUMPER)], 30)
            if status != 0:
                raise UsageError(f"nasm failed on {DUMPER}:\n{output}")
            dosbox_dump, dosbox_exit = run_dosbox_with_exit_code(dosbox, workdir, program, dumper)
            dosbox_files = written_files(workdir / "dosbox-c", expected.files)
            torvik_run = run_torvik(options.torvik, workdir, [program], own_dump=False)
            torvik_files = written_files(workdir / "torvik-c", expected.files)
            software_run = run_torvik(options.torvik, workdir, [program], own_dump=False,
                                      machine_options=["--no-8087"])
            software_files = written_files(workdir / "torvik-c", expected.files)
        except RunError as error:
            print(f"{source.name}: {error}")
            return EXIT_DIFFERENT
    problems = []
    if dosbox_dump != torvik_run.dump:
        problems.append("the screens of DOSBox and torvik differ:")
        problems += screen_differences("dosbox", dosbox_dump, "torvik", torvik_run.dump)
    if dosbox_exit != torvik_run.status:
        problems.append(f"exit codes differ: DOSBox {dosbox_exit}, torvik {torvik_run.status}")
    if not fpu_may_differ and software_run.dump != torvik_run.dump:
        problems.append("the screens of torvik with and without the 8087 differ:")
        problems += screen_differences("8087", torvik_run.dump, "no-8087", software_run.dump)
    if software_run.status != torvik_run.status:
        problems.append(f"exit codes differ: torvik {torvik_run.status}, without the 8087 {software_run.status}")
    problems += run_problems("torvik", torvik_run, expected_exit, expected_rows)
    if not fpu_may_differ:
        problems += run_problems("torvik without the 8087", software_run, expected_exit, expected_rows)
    problems += file_problems("DOSBox", dosbox_files, {})
    problems += file_problems("torvik", torvik_files, expected.lines)
    problems += file_differences("dosbox", dosbox_files, "torvik", torvik_files)
    if not fpu_may_differ:
        problems += file_problems("torvik without the 8087", software_files, expected.lines)
        problems += file_differences("8087", torvik_files, "no-8087", software_files)
    if problems:
        print(f"{source.name}: " + "\n".join(problems))
        print("torvik's screen:\n" + screen_text(torvik_run.dump))
        if software_run.dump != torvik_run.dump:
            print("without the 8087:\n" + screen_text(software_run.dump))
        return EXIT_DIFFERENT
    software = "the exit code" if fpu_may_differ else "screen and exit code"
    files = f" and {len(expected.files)} file(s)" if expected.files else ""
    print(f"{source.name}: screens{files} and exit code {dosbox_exit} agree in DOSBox and torvik; without the "
          f"8087 the {software} too")
    return EXIT_SAME


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", type=Path, help="the BASIC program (an 8.3 name)")
    parser.add_argument("--torvik", type=Path, default=REPO / "build" / "torvik")
    parser.add_argument("--compiler", type=Path, default=None,
                        help="compile_with_options, for programs that ask for options")
    try:
        options = parser.parse_args()
        options.torvik = options.torvik.resolve()
        if options.compiler is not None:
            options.compiler = options.compiler.resolve()
        return compare(options)
    except UsageError as error:
        print(f"compare_compiled: {error}", file=sys.stderr)
        return EXIT_USAGE


if __name__ == "__main__":
    sys.exit(main())
