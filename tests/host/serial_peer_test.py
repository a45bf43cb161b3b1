#!/usr/bin/env python3
"""A host peer for SERIAL.COM on COM1, through a pseudo-terminal and through TCP.

Starts torvik --headless --com1 pty (then tcp:0) with SERIAL.COM, finds the host end
in the line torvik prints on stderr, and exchanges lines with the program: "READY",
then "hello" answered by "ECHO:hello" (interrupt 14h), then "world" answered by
"IRQ:world" (the receive interrupt); then it hangs up, which the program sees as the
carrier dropping, and ends with exit code 0. Also: a TCP port that is in use is refused
before the run.

    serial_peer_test.py --torvik PATH --program SERIAL.COM
"""

import argparse
import os
import re
import select
import socket
import subprocess
import sys
import time
import tty

SECONDS = 20


class Peer:
    """One end of the line: read with a time limit, write, hang up."""

    def __init__(self, read, write, close):
        self._read, self._write, self._close = read, write, close
        self.buffer = b""

    def expect(self, text, deadline):
        while text not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError(f"waited for {text!r}, got {self.buffer!r}")
            chunk = self._read(left)
            if chunk:
                self.buffer += chunk
        self.buffer = self.buffer.split(text, 1)[1]

    def send(self, text):
        self._write(text)

    def hang_up(self):
        self._close()


def pty_peer(path):
    fd = os.open(path, os.O_RDWR | os.O_NOCTTY)
    tty.setraw(fd)

    def read(left):
        ready, _, _ = select.select([fd], [], [], left)
        return os.read(fd, 256) if ready else b""

    return Peer(read, lambda text: os.write(fd, text), lambda: os.close(fd))


def tcp_peer(port):
    sock = socket.create_connection(("127.0.0.1", port), timeout=SECONDS)

    def read(left):
        sock.settimeout(left)
        try:
            return sock.recv(256)
        except socket.timeout:
            return b""

    return Peer(read, sock.sendall, sock.close)


def host_end(process, deadline):
    """The COM1 line torvik prints on stderr: ('pty', path) or ('tcp', port)."""
    line = b""
    while not line.endswith(b"\n"):
        ready, _, _ = select.select([process.stderr], [], [], max(0, deadline - time.monotonic()))
        if not ready:
            raise AssertionError(f"torvik named no host end for COM1; stderr so far: {line!r}")
        byte = os.read(process.stderr.fileno(), 1)  # unbuffered: select sees what is left
        if not byte:
            raise AssertionError(f"torvik ended before naming COM1's host end: {line!r}")
        line += byte
    text = line.decode()
    if found := re.search(r"COM1 is the pseudo-terminal (\S+)", text):
        return "pty", found.group(1)
    if found := re.search(r"COM1 is 127\.0\.0\.1:(\d+) \(TCP\)", text):
        return "tcp", int(found.group(1))
    raise AssertionError(f"unexpected line on stderr: {text!r}")


def exchange(torvik, program, host):
    process = subprocess.Popen([torvik, "--headless", "--timeout", str(SECONDS), "--com1", host, "--exec", program],
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        deadline = time.monotonic() + SECONDS
        kind, where = host_end(process, deadline)
        peer = pty_peer(where) if kind == "pty" else tcp_peer(where)
        peer.expect(b"READY\r\n", deadline)
        peer.send(b"hello\r")
        peer.expect(b"ECHO:hello\r\n", deadline)
        peer.send(b"world\r")
        peer.expect(b"IRQ:world\r\n", deadline)
        peer.hang_up()
        status = process.wait(timeout=SECONDS)
        errors = process.stderr.read().decode()
        if status != 0:
            raise AssertionError(f"SERIAL.COM ended with status {status} (the step that failed); stderr: {errors}")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        process.stderr.close()
    print(f"ok: COM1 {host}: lines exchanged through interrupt 14h and the receive interrupt, hang-up seen")


def port_in_use_is_refused(torvik, program):
    with socket.socket() as taken:
        taken.bind(("127.0.0.1", 0))
        taken.listen(1)
        port = taken.getsockname()[1]
        run = subprocess.run([torvik, "--headless", "--com1", f"tcp:{port}", "--exec", program],
                             stdin=subprocess.DEVNULL, capture_output=True, timeout=SECONDS)
    message = run.stderr.decode()
    if run.returncode != 2 or f"COM1 tcp: cannot listen on 127.0.0.1:{port}" not in message:
        raise AssertionError(f"a TCP port in use gave status {run.returncode}: {message!r}")
    print("ok: a TCP port in use is refused before the run")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--torvik", required=True)
    parser.add_argument("--program", required=True)
    args = parser.parse_args()
    try:
        exchange(args.torvik, args.program, "pty")
        exchange(args.torvik, args.program, "tcp:0")
        port_in_use_is_refused(args.torvik, args.program)
    except AssertionError as error:
        print(f"FAILED: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
