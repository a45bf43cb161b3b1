#!/usr/bin/env python3
"""Tests of tools/runtime-headers.py on small libraries written for each case."""

import importlib.util
import tempfile
import unittest
from pathlib import Path

_spec = importlib.util.spec_from_file_location("runtime_headers", Path(__file__).with_name("runtime-headers.py"))
runtime_headers = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(runtime_headers)


def missing(files):
    """Names the check finds without a header in a library of these files (the first is
    the one assembled)."""
    with tempfile.TemporaryDirectory() as folder:
        for name, text in files.items():
            path = Path(folder) / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        main = Path(folder) / next(iter(files))
        return [name for _, _, name in runtime_headers.missing_headers(runtime_headers.source_lines(main))]


class RuntimeHeadersTest(unittest.TestCase):
    def test_which_labels_need_a_header(self):
        cases = [
            ("a routine without a comment", "Plain:\n    ret\n", ["Plain"]),
            ("a comment without a register sentence", "; AL = character.\nPut:\n    ret\n", ["Put"]),
            ("a blank line between header and label", "; Keeps every register.\n\nGap:\n    ret\n", ["Gap"]),
            ("the register sentence in lower case", "; keeps every register.\nLow:\n    ret\n", ["Low"]),
            ("Changes", "; AL = character.  Changes AX.\nPut:\n    ret\n", []),
            ("Keeps every register, over two lines", "; Beeps.  Keeps every\n; register.\nBell:\n    ret\n", []),
            ("Keeps the other registers", "; AX = 1.  Keeps the other registers.\nOne:\n    ret\n", []),
            ("Never returns", "; Ends.  Never returns.\nStop:\n    jmp Stop\n", []),
            ("a local label", "; Changes AX.\nOuter:\n.inner:\n    ret\n", []),
            ("data", "table:  db 1, 2\nwords:\n    dw 0\nbytes:\n    times 4 db 0\n", []),
            ("an end marker", "list:\n    db 1\nlistEnd:\n\n; Changes AX.\nNext:\n    ret\n", []),
            ("a data macro", "%macro TEXT 1\n%strlen %%n %1\n    db %%n, %1\n%endmacro\nName:\n    TEXT \"A\"\n", []),
            ("a code macro", "%macro BACK 0\n    ret\n%endmacro\nDone:\n    BACK\n", ["Done"]),
            ("offsets of an absolute section",
             "[absolute 0]\nState:\n    resb 4\nsection .text\nCode:\n    ret\n", ["Code"]),
        ]
        for what, source, expected in cases:
            with self.subTest(what):
                self.assertEqual(missing({"lib.asm": source}), expected)

    def test_labels_on_consecutive_lines_share_the_header_above_the_first(self):
        shared = "; Keeps every register.\nFirst:\nSecond:      ; an alias\n    ret\n"
        self.assertEqual(missing({"lib.asm": shared}), [])
        self.assertEqual(missing({"lib.asm": "First:\n; comment\nSecond:\n    ret\n"}), ["First", "Second"])

    def test_included_files_are_checked_where_they_are_included(self):
        files = {"lib.asm": "%include \"core/a.asm\"\n; Changes AX.\nMain:\n    ret\n",
                 "core/a.asm": "[absolute 0]\nField:\n    resb 2\nsection .text\nInner:\n    ret\n"}
        self.assertEqual(missing(files), ["Inner"])

    def test_a_missing_include_is_bad_input(self):
        with self.assertRaises(runtime_headers.InputError):
            missing({"lib.asm": "%include \"absent.asm\"\n"})


if __name__ == "__main__":
    unittest.main()
