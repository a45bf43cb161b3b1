#!/usr/bin/env python3
"""A compiled BASIC program's SOUND recorded by --wav: PLAYS.BAS, compiled by torvik's
one-step compile, runs headless with --wav, with the host clock and with --virtual-time.
Its tone must be 1193180 / 2711 = 440 Hz (the divisor SOUND 440 gives), start after
the DELAY of 110 ms (3 ticks less a part: SOUND 440, 0 before it played nothing), and last
the DELAY of 1000 ms: 19 timer ticks less the part of the first that had gone already.

    sound_wav_test.py --torvik PATH
"""

import argparse
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True
HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "tools"))
sys.path.insert(0, str(HERE))
from dos_machines import RunError, compile_basic, run_with_limit  # noqa: E402
from tone_wav_test import TICK, measure, samples_of  # noqa: E402


def check(torvik, program, folder, extra):
    wav = Path(folder) / "plays.wav"
    status, output, _ = run_with_limit([str(torvik), "--headless", "--timeout", "30", "--drive-c", str(folder),
                                        "--wav", str(wav), *extra, "--exec", str(program)], 60)
    if status != 0:
        raise AssertionError(f"PLAYS.COM {extra} ended with {status}: {output}")
    m = measure(*samples_of(str(wav)))
    print(f"{' '.join(extra) or 'host clock'}: tone {m['frequency']:.1f} Hz for {m['length']:.3f} s "
          f"from {m['start']:.3f} s, {m['total']:.3f} s in all")
    if abs(m["frequency"] - 1193182 / 2711) > 1.0:
        raise AssertionError(f"the tone is {m['frequency']:.1f} Hz, not 440")
    # Machine time is exact; with the host clock a loaded host may wake the PC a little
    # late, and the timer's next tick comes late with it.
    slack = 0.01 if "--virtual-time" in extra else 0.06
    if not 1 * TICK - 0.01 <= m["start"] <= 3 * TICK + slack:
        raise AssertionError(f"the tone starts at {m['start']:.3f} s, not after the 3 ticks' DELAY")
    if not 18 * TICK - 0.01 <= m["length"] <= 19 * TICK + slack:
        raise AssertionError(f"the tone lasts {m['length']:.3f} s, not 18-19 ticks")
    if m["clicks"] != 0:
        raise AssertionError(f"{m['clicks']} sounds after the tone")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--torvik", required=True, type=Path)
    args = parser.parse_args()
    try:
        with tempfile.TemporaryDirectory() as folder:
            program = compile_basic(args.torvik, HERE / "PLAYS.BAS", folder)
            check(args.torvik, program, folder, [])
            check(args.torvik, program, folder, ["--virtual-time"])
    except (AssertionError, RunError) as error:
        print(f"FAILED: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
