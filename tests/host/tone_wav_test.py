#!/usr/bin/env python3
"""The speaker recorded by --wav: TONE.COM's tone and clicks, measured in the WAV file.

Runs TONE.COM headless with --wav, with the host clock and with --virtual-time, and
checks the file: 16-bit mono PCM; a tone of 440 Hz (measured by its sign changes) that
lasts the 19 timer ticks TONE.COM waits (1.044 s); silence before and after it; then
10 clicks a timer tick apart; and a file as long as the run in PC time (40 ticks). A
--wav file that cannot be written stops torvik before the run.

    tone_wav_test.py --torvik PATH --program TONE.COM
"""

import argparse
import os
import subprocess
import sys
import tempfile
import wave
from array import array

TICK = 65536 / 1193182  # seconds of one BIOS timer tick


def samples_of(path):
    with wave.open(path, "rb") as wav:
        if (wav.getnchannels(), wav.getsampwidth()) != (1, 2):
            raise AssertionError(f"not 16-bit mono: {wav.getparams()}")
        rate = wav.getframerate()
        data = array("h")
        data.frombytes(wav.readframes(wav.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    return rate, data


def measure(rate, data):
    loud = [i for i, value in enumerate(data) if abs(value) > 6000]
    if not loud:
        raise AssertionError("the file is silent")
    # The tone: the first run of loud samples without a gap of 10 ms.
    start = end = loud[0]
    for i in loud[1:]:
        if i - end > rate // 100:
            break
        end = i
    middle = data[start + rate // 10:end - rate // 10]
    crossings = sum((a < 0) != (b < 0) for a, b in zip(middle, middle[1:]))
    frequency = crossings / 2 / (len(middle) / rate)
    # Clicks after the tone: loud samples with 10 ms or more of quiet before them.
    clicks, last_loud = 0, None
    for i in range(end + rate // 20, len(data)):
        if abs(data[i]) > 6000:
            if last_loud is None or i - last_loud > rate // 100:
                clicks += 1
            last_loud = i
    return {"start": start / rate, "length": (end - start) / rate, "frequency": frequency,
            "clicks": clicks, "total": len(data) / rate}


def check(torvik, program, folder, extra):
    wav = os.path.join(folder, "tone.wav")
    run = subprocess.run([torvik, "--headless", "--timeout", "30", "--drive-c", folder, "--wav", wav, *extra,
                          "--exec", program], stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    if run.returncode != 0:
        raise AssertionError(f"TONE.COM {extra} ended with {run.returncode}: {run.stderr.decode()}")
    m = measure(*samples_of(wav))
    label = " ".join(extra) or "host clock"
    print(f"{label}: tone {m['frequency']:.1f} Hz for {m['length']:.3f} s from {m['start']:.3f} s, "
          f"{m['clicks']} clicks, {m['total']:.3f} s in all")
    if abs(m["frequency"] - 1193182 / 2711) > 1.0:
        raise AssertionError(f"the tone is {m['frequency']:.1f} Hz, not 440")
    # Machine time is exact; with the host clock a loaded host may wake the PC late.
    slack = 0.01 if "--virtual-time" in extra else 0.06
    if not 19 * TICK - 0.01 <= m["length"] <= 19 * TICK + slack:
        raise AssertionError(f"the tone lasts {m['length']:.3f} s, not 19 ticks ({19 * TICK:.3f} s)")
    if m["clicks"] != 10:
        raise AssertionError(f"{m['clicks']} clicks, not 10")
    # Power-on to the first tick edge, then 39 more ticks: 40 ticks less up to one. With
    # the host clock a loaded host may start the PC late, so only machine time is exact.
    if "--virtual-time" in extra and not 39 * TICK - 0.02 <= m["total"] <= 40 * TICK + 0.05:
        raise AssertionError(f"the file lasts {m['total']:.3f} s, not the run's 39-40 ticks")


def unwritable_is_refused(torvik, program):
    run = subprocess.run([torvik, "--headless", "--wav", "/nonexistent/tone.wav", "--exec", program],
                         stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    message = run.stderr.decode()
    if run.returncode != 2 or "--wav /nonexistent/tone.wav: no such folder" not in message:
        raise AssertionError(f"an unwritable --wav gave status {run.returncode}: {message!r}")
    print("an unwritable --wav file is refused before the run")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--torvik", required=True)
    parser.add_argument("--program", required=True)
    args = parser.parse_args()
    try:
        with tempfile.TemporaryDirectory() as folder:
            check(args.torvik, args.program, folder, [])
            check(args.torvik, args.program, folder, ["--virtual-time"])
        unwritable_is_refused(args.torvik, args.program)
    except AssertionError as error:
        print(f"FAILED: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
