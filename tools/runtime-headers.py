#!/usr/bin/env python3
"""Checks that every routine of the run-time library has a header.

    tools/runtime-headers.py runtime/runtime.asm

Reads the file and the files it includes (%include, paths relative to its folder). A
routine is a global label (a name at the start of a line, then a colon) of a code
section whose first statement is an instruction; labels on consecutive lines share
that statement and one header. Labels of data (db, dw, dd, times, res..., or a macro
made of these alone, which takes in instructions written as bytes) and markers of an
end (a blank line before any statement) are not routines.

The header is the comment block directly above the label: its inputs and outputs in
words, and the registers it changes, in a sentence that begins "Changes" or says
"Keeps every register" or "Keeps the other registers" (besides the outputs); a routine
that does not come back says "Never returns" instead.

Exit status: 0 every routine has its header, 1 some have none (each is named with its
file and line), 2 bad input.
"""

import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*%include\s+"([^"]+)"')
LABEL = re.compile(r"^([A-Za-z_][A-Za-z0-9_]*):\s*(.*)$")
MACRO = re.compile(r"^\s*%macro\s+([A-Za-z_][A-Za-z0-9_]*)", re.IGNORECASE)
# [absolute n] starts a section of offsets without bytes (RuntimeState); section or
# segment goes back to one with code.
ABSOLUTE = re.compile(r"^\s*\[?absolute\b", re.IGNORECASE)
SECTION = re.compile(r"^\s*\[?(section|segment)\b", re.IGNORECASE)
DATA_DIRECTIVES = {"db", "dw", "dd", "dq", "dt", "times", "resb", "resw", "resd", "resq"}
REGISTER_CLAUSE = re.compile(r"\bChanges\b|Keeps every register|Keeps the other registers|Never returns")


class InputError(Exception):
    pass


def source_lines(path, root=None):
    """The file's lines with every included file's in its place, in assembly order:
    (path, line number, text) triples."""
    root = root or path.parent
    try:
        lines = path.read_text(encoding="latin-1").splitlines()
    except OSError as error:
        raise InputError(str(error)) from error
    result = []
    for number, text in enumerate(lines, 1):
        result.append((path, number, text))
        if match := INCLUDE.match(text):
            result += source_lines(root / match.group(1), root)
    return result


def statement(line):
    """The line without its comment and surrounding blanks."""
    return line.split(";", 1)[0].strip()


def data_macros(texts):
    """Names of the macros whose every statement defines data (preprocessor lines aside)."""
    bodies, current = {}, None
    for text in texts:
        if match := MACRO.match(text):
            current = match.group(1).lower()
            bodies[current] = []
        elif re.match(r"^\s*%endmacro\b", text, re.IGNORECASE):
            current = None
        elif current is not None and (words := re.sub(r"^[\w.%]+:", "", statement(text)).split()):
            if not words[0].startswith("%"):
                bodies[current].append(words[0].lower())
    data = set()
    while True:
        more = {name for name, words in bodies.items()
                if name not in data and words and all(w in DATA_DIRECTIVES or w in data for w in words)}
        if not more:
            return data
        data |= more


def first_statement(texts, index):
    """The statement that the label at texts[index] and the labels right below it name,
    and the index of the last of those labels; no statement where a blank line or the
    end comes first (a marker)."""
    rest = statement(LABEL.match(texts[index]).group(2))
    last = index
    line = index
    while not rest:
        line += 1
        if line == len(texts) or not texts[line].strip():
            return None, last
        if texts[line].lstrip().startswith(";"):
            continue
        if label := LABEL.match(texts[line]):
            rest, last = statement(label.group(2)), line
            continue
        rest = statement(texts[line])
    return rest, last


def header_above(texts, index):
    """The comment lines directly above texts[index]."""
    top = index
    while top > 0 and texts[top - 1].startswith(";"):
        top -= 1
    return texts[top:index]


def missing_headers(lines):
    """(path, line number, name) of every routine without a header."""
    texts = [text for _, _, text in lines]
    data = data_macros(texts)
    missing = []
    in_code = True
    index = 0
    while index < len(texts):
        text = texts[index]
        if ABSOLUTE.match(text) or SECTION.match(text):
            in_code = not ABSOLUTE.match(text)
        if not in_code or not LABEL.match(text):
            index += 1
            continue
        first, last = first_statement(texts, index)
        if first is not None and first.split()[0].lower() not in DATA_DIRECTIVES | data:
            header = " ".join(line.lstrip("; ") for line in header_above(texts, index))
            if not REGISTER_CLAUSE.search(header):
                missing += [(lines[i][0], lines[i][1], LABEL.match(texts[i]).group(1))
                            for i in range(index, last + 1) if LABEL.match(texts[i])]
        index = last + 1
    return missing


def main():
    if len(sys.argv) != 2:
        print("usage: runtime-headers.py runtime/runtime.asm", file=sys.stderr)
        return 2
    try:
        missing = missing_headers(source_lines(Path(sys.argv[1])))
    except InputError as error:
        print(f"runtime-headers: {error}", file=sys.stderr)
        return 2
    for path, number, name in missing:
        print(f"{path}:{number}: {name} has no header naming the registers it changes: a "
              f"comment directly above the label with \"Changes ...\", \"Keeps every register\", "
              f"\"Keeps the other registers\" or \"Never returns\"", file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
