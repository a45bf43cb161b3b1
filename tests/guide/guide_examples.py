#!/usr/bin/env python3
"""Compiles and runs every example program of a guide page (docs/*.md) and checks that
it does what the page shows.

    guide_examples.py --torvik build/torvik docs/PAGE.md

An example is a fenced block tagged `basic`, followed by a fenced block tagged `output`
(what the program leaves on the screen, trailing blanks and rows removed) or `compile`
(what the one-step compile prints after its "Compiling..." line: the program must fail
to compile). HTML comments on the lines just above the `basic` block steer it:

    <!-- keys: 5{Enter} -->     the key script the run is fed (torvik --keys)
    <!-- chain: NAME -->        compile it to NAME.CHN (/C) and keep that file on drive C
                                for the examples after it on the page (which then run in
                                torvik only); it is not run
    <!-- host-only -->          a program whose screen depends on the moment it runs,
                                not compared in DOSBox
    <!-- host: OPTIONS -->      host options of torvik the run needs (`--com1 file:COM1.TXT`,
                                a path in the example's folder); not compared in DOSBox

Each program with an `output` block runs headless in torvik with the 8087 and without it
(--no-8087) and, when DOSBox is installed and the example takes no keys, in DOSBox too:
every screen must be the page's.

Exit status: 0 every example agreed, 1 one differed or failed, 2 bad usage.
"""

import argparse
import os
import re
import shlex
import shutil
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

sys.dont_write_bytecode = True
HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "tools"))
sys.path.insert(0, str(HERE.parent / "compiled"))
from compare_compiled import DUMPER, run_dosbox_with_exit_code  # noqa: E402
from dos_machines import RunError, UsageError, row_text, run_with_limit  # noqa: E402

FENCE = re.compile(r"^```(\w*)\s*$")
STEER = re.compile(r"^<!--\s*(keys|chain|host-only|host)\s*:?\s*(.*?)\s*-->\s*$")


@dataclass
class Example:
    line: int                 # where the basic block starts on the page
    source: list
    kind: str = ""            # "output" or "compile"
    expected: list = field(default_factory=list)
    keys: str = ""
    chain: str = ""
    host_only: bool = False
    host_options: list = field(default_factory=list)


def read_blocks(text):
    """(tag, first line number, lines, steering comments just above) of each fenced block."""
    lines = text.splitlines()
    blocks, index = [], 0
    while index < len(lines):
        match = FENCE.match(lines[index])
        if not match:
            index += 1
            continue
        start, steer, above = index, {}, index - 1
        while above >= 0 and (found := STEER.match(lines[above])):
            steer[found.group(1)] = found.group(2)
            above -= 1
        body = []
        index += 1
        while index < len(lines) and lines[index].rstrip() != "```":
            body.append(lines[index])
            index += 1
        if index == len(lines):
            raise UsageError(f"line {start + 1}: a fenced block left open")
        blocks.append((match.group(1), start + 1, body, steer))
        index += 1
    return blocks


def examples(text):
    found = []
    blocks = read_blocks(text)
    for position, (tag, line, body, steer) in enumerate(blocks):
        if tag != "basic":
            continue
        example = Example(line, body, keys=steer.get("keys", ""), chain=steer.get("chain", ""),
                          host_only="host-only" in steer, host_options=shlex.split(steer.get("host", "")))
        following = blocks[position + 1] if position + 1 < len(blocks) else None
        if example.chain:
            found.append(example)
            continue
        if following is None or following[0] not in ("output", "compile"):
            raise UsageError(f"line {line}: a basic block without an output or compile block after it")
        example.kind, example.expected = following[0], following[2]
        found.append(example)
    return found


def trimmed(lines):
    lines = [line.rstrip() for line in lines]
    while lines and not lines[-1]:
        lines.pop()
    return lines


def compile_example(torvik, folder, name, source, chain=False):
    """The one-step compile of NAME.BAS in folder: (status, what it printed after "Compiling...")."""
    (folder / f"{name}.BAS").write_bytes(("\r\n".join(source) + "\r\n").encode("cp437"))
    command = [str(torvik), "--drive-c", str(folder), "--timeout", "20", name, name] + (["/C"] if chain else [])
    env = dict(os.environ, LC_ALL="C.UTF-8")
    status, output, _ = run_with_limit(command, 40, cwd=folder, env=env)
    printed = output.replace("\r", "").split("\n")
    after = printed.index("Compiling...") + 1 if "Compiling..." in printed else 0
    return status, trimmed(printed[after:])


def run_in_torvik(torvik, folder, name, keys, machine_options=()):
    screen = folder / "SCREEN.TXT"
    screen.unlink(missing_ok=True)
    command = [str(torvik), "--headless", "--virtual-time", *machine_options, "--drive-c", str(folder),
               "--timeout", "20", "--screen-text", str(screen)]
    if keys:
        command += ["--keys", keys]
    command += ["--exec", f"{name}.COM"]
    env = dict(os.environ, LC_ALL="C.UTF-8")
    status, output, _ = run_with_limit(command, 40, cwd=folder, env=env)
    if status is None or status == 124 or not screen.is_file():
        raise RunError(f"torvik ended with status {status}: {output}")
    return trimmed(screen.read_text(encoding="utf-8").split("\n"))


def run_in_dosbox(dosbox, folder, program):
    with tempfile.TemporaryDirectory(prefix="guide-dosbox-") as temp:
        workdir = Path(temp)
        dumper = workdir / "DUMPSCR.COM"
        status, output, _ = run_with_limit(
            ["nasm", "-f", "bin", "-I", f"{DUMPER.parent}/", "-o", str(dumper), str(DUMPER)], 30)
        if status != 0:
            raise UsageError(f"nasm failed on {DUMPER}:\n{output}")
        copied = Path(shutil.copy(program, workdir / program.name))
        dump, _ = run_dosbox_with_exit_code(dosbox, workdir, copied, dumper)
    return trimmed(row_text(dump, row) for row in range(25))


def difference(where, shown, expected):
    if shown == expected:
        return []
    return [f"{where} shows:", *(f"  |{line}|" for line in shown), "  the page shows:",
            *(f"  |{line}|" for line in expected)]


def check_page(torvik, page):
    dosbox = shutil.which("dosbox")
    problems, count, chains = [], 0, False
    with tempfile.TemporaryDirectory(prefix="guide-") as temp:
        folder = Path(temp)
        for number, example in enumerate(examples(page.read_text(encoding="utf-8"))):
            name = example.chain or f"EX{number:03d}"
            where = f"{page.name} line {example.line}"
            try:
                status, printed = compile_example(torvik, folder, name, example.source, chain=bool(example.chain))
                if example.chain:
                    if status != 0:
                        problems.append(f"{where}: the chain file did not compile:\n" + "\n".join(printed))
                    chains = True  # DOSBox's drive holds only the program, not the chain files
                    continue
                count += 1
                if example.kind == "compile":
                    if status == 0:
                        problems.append(f"{where}: compiled, but the page shows errors")
                    problems += [f"{where}: {line}" for line in difference("the compile", printed, example.expected)]
                    continue
                if status != 0:
                    problems.append(f"{where}: did not compile:\n" + "\n".join(printed))
                    continue
                for options in ((), ("--no-8087",)):
                    shown = run_in_torvik(torvik, folder, name, example.keys, (*example.host_options, *options))
                    label = "torvik" + (" without the 8087" if options else "")
                    problems += [f"{where}: {line}" for line in difference(label, shown, example.expected)]
                if dosbox and not (example.keys or example.host_only or example.host_options or chains):
                    shown = run_in_dosbox(dosbox, folder, folder / f"{name}.COM")
                    problems += [f"{where}: {line}" for line in difference("DOSBox", shown, example.expected)]
            except RunError as error:
                problems.append(f"{where}: {error}")
    return count, problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page", type=Path)
    parser.add_argument("--torvik", type=Path, required=True)
    options = parser.parse_args()
    try:
        count, problems = check_page(options.torvik.resolve(), options.page)
    except UsageError as error:
        print(f"guide_examples: {error}")
        return 2
    if problems:
        print("\n".join(problems))
        return 1
    print(f"{options.page.name}: {count} example(s) agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
