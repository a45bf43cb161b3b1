"""Running DOS .COM programs in DOSBox and in torvik, for tools/dos-compare,
tools/bench-cpu and tools/bench-basic, and compiling BASIC programs with torvik.

Each run gets its own temporary folder as drive C with the programs copied into it, and
ends with the 4,000-byte text screen dump the program wrote (SCREEN.DMP, see
tests/dos/common.inc). Runs are time-limited: a hanging machine is killed.
"""

import os
import re
import resource
import shutil
import signal
import subprocess
import time
from dataclasses import dataclass
from pathlib import Path

from codepage437 import GLYPHS

DUMP_NAME = "SCREEN.DMP"
ROWS, COLUMNS = 25, 80
DUMP_SIZE = ROWS * COLUMNS * 2
TORVIK_TIMEOUT = 124                    # torvik's exit status when --timeout ended the run
REPO = Path(__file__).resolve().parent.parent

DOS_NAME = re.compile(r"^[A-Z0-9_\-]{1,8}\.COM$")
SAFE_ARG = re.compile(r"^[\x21-\x7e]*$")
# The display adapters both machines have: torvik's --adapter and DOSBox's machine type
# (its default, an S3 card with a VESA BIOS, is the VGA).
DOSBOX_MACHINES = {"vga": "svga_s3", "ega": "ega", "cga": "cga", "hercules": "hercules"}


class UsageError(Exception):
    """Bad input: a missing file, a name DOS cannot run, a failing assembly."""


class RunError(Exception):
    """A run that left no usable screen dump."""


@dataclass
class Run:
    dump: bytes
    status: int
    seconds: float
    output: str
    cpu_seconds: float  # user and system time of the machine's process


def row_text(dump, row):
    """A row of the dump as it looks on screen, the control codes as their glyphs."""
    start = row * COLUMNS * 2
    return "".join(GLYPHS[dump[start + 2 * col]] for col in range(COLUMNS))


def screen_text(dump):
    return "\n".join(row_text(dump, row).rstrip() for row in range(ROWS))


def check_args(args):
    for arg in args:
        if not SAFE_ARG.match(arg):
            raise UsageError(f"program argument {arg!r} must be printable ASCII without spaces")


def build_program(source, folder, include_dirs=()):
    """Assembles an .ASM (or copies a .COM) into `folder` under its DOS name; returns
    the path of the program."""
    source = Path(source)
    if not source.is_file():
        raise UsageError(f"{source}: no such file")
    name = source.with_suffix(".COM").name.upper()
    if not DOS_NAME.match(name):
        raise UsageError(f"{source.name}: needs an 8.3 name such as T01BIOS.COM")
    target = Path(folder) / name
    if source.suffix.upper() == ".COM":
        shutil.copyfile(source, target)
        return target
    nasm = shutil.which("nasm")
    if nasm is None:
        raise UsageError("nasm is not installed")
    command = [nasm, "-f", "bin", "-o", str(target), str(source)]
    for include_dir in (source.parent, *include_dirs):
        command[1:1] = ["-I", f"{include_dir}/"]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        errors = "\n".join(result.stderr.splitlines()[:20])
        raise UsageError(f"nasm failed on {source}:\n{errors}")
    return target


def run_with_limit(command, seconds, **kwargs):
    """Runs a command in its own process group and kills the group when time runs out.
    Returns (status, output, elapsed seconds); status is None after a kill."""
    started = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               stdin=subprocess.DEVNULL, start_new_session=True, **kwargs)
    try:
        output, _ = process.communicate(timeout=seconds)
        status = process.returncode
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        output, _ = process.communicate()
        status = None
    return status, output.decode(errors="replace"), time.perf_counter() - started


def child_cpu_seconds():
    """CPU time of the children that have ended so far (user and system)."""
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def compile_basic(torvik, source, folder, seconds=20):
    """torvik's one-step compile (torvik --drive-c FOLDER NAME NAME) of a copy of the
    source in `folder`: the .COM's path, or a RunError with what the compiler printed."""
    shutil.copyfile(source, Path(folder) / source.name.upper())
    stem = source.stem.upper()
    command = [str(torvik), "--drive-c", str(folder), "--timeout", str(seconds), stem, stem]
    status, output, _ = run_with_limit(command, seconds + 20, cwd=folder)
    program = Path(folder) / f"{stem}.COM"
    if status != 0 or not program.is_file():
        raise RunError(f"the one-step compile ended with status {status}:\n{output}")
    return program


def fresh_drive(workdir, label, programs):
    drive_c = Path(workdir) / label
    shutil.rmtree(drive_c, ignore_errors=True)
    drive_c.mkdir()
    for program in programs:
        shutil.copyfile(program, drive_c / program.name)
    return drive_c


def read_dump(folder, machine, detail):
    for entry in folder.iterdir():
        if entry.name.upper() == DUMP_NAME:
            data = entry.read_bytes()
            if len(data) != DUMP_SIZE:
                raise RunError(f"{machine}'s {DUMP_NAME} has {len(data)} bytes, not "
                               f"{DUMP_SIZE} ({detail})")
            return data
    raise RunError(f"{machine} left no {DUMP_NAME} ({detail})")


def run_dosbox(dosbox, workdir, programs, args=(), core="normal", seconds=30, dumper=None,
               adapter="vga"):
    """Runs programs[0] (the others beside it) in DOSBox with the given processor core
    and display adapter (a key of DOSBOX_MACHINES).
    With a dumper (a program that writes the screen dump), the shell clears the screen
    and stays silent before the program and runs the dumper after it."""
    drive_c = fresh_drive(workdir, "dosbox-c", programs + ([dumper] if dumper else []))
    command_line = " ".join([programs[0].name, *args])
    if dumper:
        commands = ["@echo off", f'mount c "{drive_c}"', "c:", "cls", command_line,
                    dumper.name]
    else:
        commands = [f'mount c "{drive_c}"', "c:", command_line]
    conf = Path(workdir) / "dosbox.conf"
    conf.write_text(
        "[sdl]\noutput=surface\n"
        f"[dosbox]\nmachine={DOSBOX_MACHINES[adapter]}\n"
        f"[cpu]\ncore={core}\ncycles=max\n"
        "[dos]\nxms=false\nems=false\numb=false\n"
        "[autoexec]\n" + "\n".join(commands + ["exit"]) + "\n")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
               HOME=str(workdir))
    cpu_before = child_cpu_seconds()
    status, output, elapsed = run_with_limit(
        [dosbox, "-conf", str(conf), "-noconsole"], seconds, env=env, cwd=workdir)
    cpu_seconds = child_cpu_seconds() - cpu_before
    if status is None:
        raise RunError(f"DOSBox did not finish within {seconds} s and was stopped")
    dump = read_dump(drive_c, "DOSBox", f"exit status {status}; output:\n{output}")
    return Run(dump, status, elapsed, output, cpu_seconds)


def run_torvik(torvik, workdir, programs, args=(), virtual_time=True, seconds=20,
               own_dump=True, adapter="vga", machine_options=()):
    """Runs programs[0] (the others beside it) in torvik, headless, with its own
    time limit and a host-side one a little later. Without own_dump the program writes
    no dump: torvik's --screen-raw gives the screen, and any exit status but a time-out
    is accepted. machine_options are torvik's own (--no-8087, ...)."""
    drive_c = fresh_drive(workdir, "torvik-c", programs)
    raw_folder = Path(workdir) / "torvik-screen"
    shutil.rmtree(raw_folder, ignore_errors=True)  # no dump of an earlier run read as this one's
    raw_folder.mkdir()
    command = [str(torvik), "--headless", "--adapter", adapter, *machine_options]
    if virtual_time:
        command.append("--virtual-time")
    if not own_dump:
        command += ["--screen-raw", str(raw_folder / DUMP_NAME)]
    command += ["--drive-c", str(drive_c), "--timeout", str(seconds),
                "--exec", programs[0].name, *args]
    cpu_before = child_cpu_seconds()
    status, output, elapsed = run_with_limit(command, seconds + 20, cwd=drive_c)
    cpu_seconds = child_cpu_seconds() - cpu_before
    if status is None:
        raise RunError(f"torvik did not finish within {seconds + 20} s and was killed")
    detail = f"exit status {status}" + (f"; output:\n{output}" if output else "")
    dump = read_dump(drive_c if own_dump else raw_folder, "torvik", detail)
    if status == TORVIK_TIMEOUT or (own_dump and status != 0):
        raise RunError(f"torvik ended with exit status {status}, not 0; output:\n{output}\n"
                       f"its screen:\n{screen_text(dump)}")
    return Run(dump, status, elapsed, output, cpu_seconds)
