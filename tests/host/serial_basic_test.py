#!/usr/bin/env python3
"""A compiled BASIC program, SERLINES.BAS, exchanges lines with a host peer on COM1
through a pseudo-terminal.

The program opens a buffered port (OPEN "C" with a 256-byte buffer, interrupt driven),
waits for the peer's carrier (USR 5), and answers: LINE INPUT # and LOF, INPUT # of two
numbers, then a flood of 400 bytes that overflows the buffer, which runs its ON COM
ERROR handler ("LOST") and keeps what fits (COMBUFF counts it), EOF, and last the
buffer removed with the interrupt vector and the 8259's mask bit as before the OPEN.

    serial_basic_test.py --torvik PATH --source SERLINES.BAS
"""

import argparse
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from serial_peer_test import SECONDS, host_end, pty_peer

EXCHANGE = [
    (b"READY\r\n", b"\0hel\0lo\r"),  # NULs are passed over
    (b"GOT:hello 0 \r\n", None),
    (b"", b"3,4\r"),   # after a pause: INPUT # waits, looking at the keyboard
    (b"SUM: 7 \r\n", None),
    (b"FLOOD\r\n", b"x" * 400 + b"\r"),
    (b"LOST\r\n", b"end\r"),
    (b"KEPT: 255 xxx 19 \r\n", None),   # 270 bytes kept, a line takes 255: 15 x, "end", CR wait
    (b"EOF: 0 \r\n", None),
    (b"EOF:-1 \r\n", None),
    (b"RESTORED:-1 \r\n", None),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--torvik", required=True)
    parser.add_argument("--source", required=True, type=Path)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        shutil.copyfile(args.source, Path(folder) / args.source.name)
        program = args.source.with_suffix(".COM").name
        built = subprocess.run([args.torvik, "--drive-c", folder, args.source.name, program],
                               stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        if built.returncode != 0:
            print(f"FAILED: {args.source.name} does not compile: {built.stdout.decode()}", file=sys.stderr)
            return 1
        # A read from a port looks at the keyboard while it waits; a key script that
        # lasts the whole run keeps a headless run from ending as a key poll with no keys.
        process = subprocess.Popen([args.torvik, "--headless", "--timeout", str(SECONDS), "--keys",
                                    f"{{wait {SECONDS * 1000}}}", "--drive-c", folder, "--com1", "pty",
                                    "--exec", str(Path(folder) / program)],
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        try:
            deadline = time.monotonic() + SECONDS
            _, path = host_end(process, deadline)
            peer = pty_peer(path)
            for expected, answer in EXCHANGE:
                if expected:
                    peer.expect(expected, deadline)
                else:
                    time.sleep(2)
                if answer:
                    peer.send(answer)
            status = process.wait(timeout=SECONDS)
            if status != 0:
                raise AssertionError(f"{program} ended with status {status}")
        except AssertionError as error:
            print(f"FAILED: {error}", file=sys.stderr)
            return 1
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
            process.stderr.close()
    print("ok: lines, numbers, an overflow reaching ON COM ERROR, EOF and the release through a pty")
    return 0


if __name__ == "__main__":
    sys.exit(main())
