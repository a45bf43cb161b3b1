#!/usr/bin/env python3
"""The speaker heard in torvik's window, under Xvfb: TONE.COM's tone played through SDL's
disk audio driver (which writes the device's stream to a file at the device's pace) must
have the PC's pitch and length, with silence around it and its clicks after it; with no
audio device the window still runs, after a one-line notice. Skips (exit 77) where Xvfb
or evilwm is missing.

    window_sound_test.py --torvik PATH --program TONE.COM
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from array import array

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "host"))
from tone_wav_test import TICK, measure  # noqa: E402
from window_test import SKIPPED, Display  # noqa: E402

RATE = 44100


def run_tone(display, torvik, program, folder, audio):
    environment = dict(display.environment, **audio)
    return subprocess.run([torvik, "--window", "--timeout", "30", "--drive-c", folder, "--exec", program],
                          env=environment, capture_output=True, text=True, timeout=60)


def heard(display, torvik, program, folder, failures):
    stream = os.path.join(folder, "stream.raw")
    run = run_tone(display, torvik, program, folder, {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": stream})
    # (SDL's disk driver says where it writes)
    said = [line for line in run.stderr.splitlines() if not line.startswith("CRITICAL:")]
    if run.returncode != 0 or said:
        failures.append(f"with disk audio: status {run.returncode}: {run.stderr!r}")
        return
    data = array("h")
    with open(stream, "rb") as file:
        data.frombytes(file.read())
    if sys.byteorder == "big":
        data.byteswap()
    m = measure(RATE, data)
    print(f"heard: tone {m['frequency']:.1f} Hz for {m['length']:.3f} s from {m['start']:.3f} s, "
          f"{m['clicks']} clicks, {m['total']:.3f} s of stream")
    if abs(m["frequency"] - 1193182 / 2711) > 1.0:
        failures.append(f"the tone is {m['frequency']:.1f} Hz, not 440")
    # The device's pace is the host's: a little slack for its buffers.
    if abs(m["length"] - 19 * TICK) > 0.03:
        failures.append(f"the tone lasts {m['length']:.3f} s, not 19 ticks ({19 * TICK:.3f} s)")
    if m["clicks"] != 10:
        failures.append(f"{m['clicks']} clicks, not 10")


def without_device(display, torvik, program, folder, failures):
    run = run_tone(display, torvik, program, folder, {"SDL_AUDIODRIVER": "no-such-driver"})
    lines = run.stderr.splitlines()
    if run.returncode != 0 or len(lines) != 1 or not lines[0].startswith("torvik: --window: no sound"):
        failures.append(f"without an audio device: status {run.returncode}: {run.stderr!r}")
    else:
        print(f"without an audio device: {lines[0]}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--torvik", required=True)
    parser.add_argument("--program", required=True)
    args = parser.parse_args()
    if not all(shutil.which(tool) for tool in ("Xvfb", "evilwm")):
        print("skipped: Xvfb or evilwm is missing")
        return SKIPPED
    display = Display()
    failures = []
    try:
        with tempfile.TemporaryDirectory() as folder:
            heard(display, args.torvik, args.program, folder, failures)
            without_device(display, args.torvik, args.program, folder, failures)
    finally:
        display.close()
    for failure in failures:
        print(f"FAILED: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
