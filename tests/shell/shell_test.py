#!/usr/bin/env python3
"""The command interpreter (Z:\\COMMAND.COM) in torvik's PC, headless: commands typed at
its prompt or given with /C, bad input (a command that does not exist, an invalid .EXE, a
program too big for memory, a batch file looping until Ctrl-Break), and what a batch
file does to drive C's files compared with DOSBox's own shell (skipped without DOSBox).

    tests/shell/shell_test.py --torvik build/torvik --command build/platform/dos/command/COMMAND.COM

Exit status 0 when every case holds, 1 otherwise.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "tools"))
from dos_machines import build_program, run_with_limit  # noqa: E402

THREE = bytes([0xB8, 0x03, 0x4C, 0xCD, 0x21])  # mov ax,4C03h / int 21h


def exe(min_paragraphs):
    """An MZ program of one paragraph that ends with exit code 0, asking for that much memory."""
    header = bytearray(32)
    header[0:2] = b"MZ"
    header[2:4] = (48).to_bytes(2, "little")          # bytes in the last page
    header[4:6] = (1).to_bytes(2, "little")           # pages
    header[8:10] = (2).to_bytes(2, "little")          # header paragraphs
    header[10:12] = min_paragraphs.to_bytes(2, "little")
    header[12:14] = (0xFFFF).to_bytes(2, "little")
    header[16:18] = (0x100).to_bytes(2, "little")     # SP
    header[24:26] = (0x1C).to_bytes(2, "little")
    return bytes(header) + bytes([0xB8, 0x00, 0x4C, 0xCD, 0x21]) + bytes(11)


def fixtures(drive, upper):
    (drive / "A.TXT").write_bytes(b"hello\r\nworld\r\n")
    (drive / "SUB").mkdir()
    (drive / "THREE.COM").write_bytes(THREE)
    (drive / "BAD.EXE").write_bytes(b"MZ\x00\x02")
    (drive / "GREEDY.EXE").write_bytes(exe(0xF000))
    (drive / "SMALL.EXE").write_bytes(exe(0x10))
    (drive / "LOOP.BAT").write_bytes(b"@echo off\r\n:top\r\ngoto top\r\n")
    (drive / "LONG.BAT").write_bytes(b"@echo off\r\necho " + b"%1%PATH%" * 60 + b"\r\necho after\r\n")
    for batch in ("EFFECTS.BAT", "APPEND.BAT"):
        shutil.copyfile(HERE / batch, drive / batch)
    shutil.copyfile(upper, drive / "UPPER.COM")


# name, --keys script or None, /C command line or None, exit status, texts on the screen,
# files afterwards (name: content)
CASES = [
    ("the prompt, DIR and EXIT", "dir{Enter}exit{Enter}", None, 0,
     ["C:\\>dir", " Directory of  C:\\", "SUB            <DIR>", "A        TXT        14",
      "11 File(s)", "C:\\>exit"], {}),
    ("a command that does not exist", None, "NOSUCH", 0, ["Bad command or file name"], {}),
    ("an invalid .EXE", None, "BAD", 0, ["Error in EXE file"], {}),
    ("an .EXE with more memory than there is", None, "GREEDY", 0,
     ["Program too big to fit in memory"], {}),
    ("an .EXE found through PATH from another folder", None, "CD SUB|SMALL", 0, [], {}),
    ("/C ends with 0 whatever the program's code, as DOS's interpreter", None, "THREE", 0, [], {}),
    ("COMSPEC runs a second interpreter", None, "Z:\\COMMAND /C ECHO nested", 0, ["nested"], {}),
    ("Ctrl-Break stops a batch file that loops", "loop{Enter}{wait 300}{Ctrl-Break}{wait 100}y"
     "echo back{Enter}exit{Enter}", None, 0, ["Terminate batch job (Y/N)? y", "back"], {}),
    ("FOR over words and files", "for %f in (*.exe x) do echo got %f{Enter}"
     "for %a in (1) do for %b in (2) do echo %b{Enter}", None, 0,
     ["got BAD.EXE", "got SMALL.EXE", "got x", "FOR cannot be nested"], {}),
    ("ECHO, BREAK, VERIFY and VOL", "echo{Enter}break on{Enter}break{Enter}verify maybe{Enter}vol{Enter}"
     "echo off{Enter}echo hidden{Enter}", None, 0,
     ["C:\\>echo", "ECHO is on", "BREAK is on", "Must specify ON or OFF", " Volume in drive C has no label",
      "hidden"], {}),
    ("Ctrl-C ends a program that waits for input", "upper{Enter}ab{Ctrl-C}echo after{Enter}", None, 0,
     ["ab^C", "after"], {}),
    ("Ctrl-C drops the line being typed", "echo half{Ctrl-C}echo whole{Enter}", None, 0,
     ["C:\\>echo half^C", "whole"], {}),
    ("COPY, TYPE and redirection", "copy a.txt sub\\d.txt{Enter}type sub\\d.txt >> e.txt{Enter}"
     "exit{Enter}", None, 0, ["1 File(s) copied"],
     {"SUB/D.TXT": b"hello\r\nworld\r\n", "E.TXT": b"hello\r\nworld\r\n"}),
    ("words and lines too long for DOS", "x" * 90 + ".COM " + "y" * 30 + " > " + "z" * 20 + "{Enter}"
     "echo still here{Enter}long " + "p" * 100 + "{Enter}", None, 0,
     ["Bad command or file name", "still here", "after"], {}),
    ("a pipe through a temporary file", None, "TYPE A.TXT | UPPER | UPPER > P.TXT", 0, [],
     {"P.TXT": b"HELLO\r\nWORLD\r\n"}),
    ("DOS's messages", "cd nowhere{Enter}type none.txt{Enter}rd nowhere{Enter}a:{Enter}"
     "md sub{Enter}", None, 0,
     ["Invalid directory", "File not found", "Invalid path, not directory,",
      "Invalid drive specification", "Unable to create directory"], {}),
    ("SET, PATH and PROMPT", "prompt $n$g{Enter}set x=1{Enter}set{Enter}path ;{Enter}path{Enter}",
     None, 0, ["C>set", "X=1", "COMSPEC=Z:\\COMMAND.COM", "No Path"], {}),
    ("DATE and TIME set our PC's clock", "date 3-5-2026{Enter}date{Enter}{Enter}time 13:14{Enter}"
     "time{Enter}{Enter}", None, 0,
     ["Current date is Thu 03-05-2026", "Current time is 13:14:0"], {}),
]


def run_ours(torvik, command, drive, keys, line, screen):
    args = [str(torvik), "--headless", "--virtual-time", "--timeout", "20", "--drive-c", str(drive),
            "--screen-text", str(screen)]
    if keys is not None:
        args += ["--keys", keys]
    args += ["--exec", str(command)]
    if line is not None:
        args += ["/C", *line.split(" ")]
    status, output, _ = run_with_limit(args, 40)
    return status, output, screen.read_text(errors="replace") if screen.exists() else ""


def check_case(torvik, command, upper, work, case):
    name, keys, line, status, texts, files = case
    drive = work / "c"
    shutil.rmtree(drive, ignore_errors=True)
    drive.mkdir()
    fixtures(drive, upper)
    got, output, screen = run_ours(torvik, command, drive, keys, line, work / "screen.txt")
    problems = []
    if got != status:
        problems.append(f"exit status {got}, not {status} ({output.strip()})")
    rows = [row.rstrip() for row in screen.splitlines()]
    for text in texts:
        if not any(text in row for row in rows):
            problems.append(f"no {text!r} on the screen")
    for path, content in files.items():
        target = drive / path
        if not target.is_file() or target.read_bytes() != content:
            problems.append(f"{path} is not {content!r}")
    if problems:
        shown = "\n    ".join(row for row in rows if row)
        return [f"{name}: " + "; ".join(problems) + f"\n  screen:\n    {shown}"]
    return []


def tree(folder):
    """Every file below folder: its path in upper case and its bytes."""
    return {str(p.relative_to(folder)).upper(): p.read_bytes() for p in sorted(folder.rglob("*")) if p.is_file()}


def run_dosbox(dosbox, work, drive, line):
    conf = work / "dosbox.conf"
    conf.write_text("[sdl]\noutput=surface\n[cpu]\ncycles=max\n[autoexec]\n"
                    f'mount c "{drive}"\nc:\nCALL {line}\nexit\n')
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", HOME=str(work))
    status, output, _ = run_with_limit([dosbox, "-conf", str(conf), "-noconsole"], 60, env=env, cwd=work)
    if status is None:
        raise RuntimeError("DOSBox did not finish")


def compare_with_dosbox(torvik, command, upper, work):
    dosbox = shutil.which("dosbox")
    if dosbox is None:
        print("the comparison with DOSBox's shell is skipped: dosbox is not installed")
        return []
    line = "EFFECTS alpha beta"
    trees = {}
    for machine in ("dosbox", "torvik"):
        drive = work / f"{machine}-c"
        drive.mkdir()
        fixtures(drive, upper)
        if machine == "dosbox":
            run_dosbox(dosbox, work, drive, line)
        else:
            run_ours(torvik, command, drive, None, line, work / "effects.txt")
        trees[machine] = tree(drive / "OUT") if (drive / "OUT").is_dir() else {}
    if trees["dosbox"] == trees["torvik"] and trees["torvik"]:
        return []
    lines = ["EFFECTS.BAT leaves other files than in DOSBox:"]
    for path in sorted(set(trees["dosbox"]) | set(trees["torvik"])):
        a, b = trees["dosbox"].get(path), trees["torvik"].get(path)
        if a != b:
            lines.append(f"  {path}: dosbox {a!r}, torvik {b!r}")
    return ["\n".join(lines)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--torvik", required=True, type=Path)
    parser.add_argument("--command", required=True, type=Path, help="the assembled COMMAND.COM")
    options = parser.parse_args()
    failures = []
    with tempfile.TemporaryDirectory(prefix="torvik-shell-") as temp:
        work = Path(temp)
        upper = build_program(HERE / "UPPER.ASM", work)
        for case in CASES:
            failures += check_case(options.torvik, options.command, upper, work, case)
        failures += compare_with_dosbox(options.torvik, options.command, upper, work)
    for failure in failures:
        print(failure)
    print(f"{len(CASES)} cases and the comparison: {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
