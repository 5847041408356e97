#!/usr/bin/env python3
"""Writes a large internet feed made of the real capture: LINES server lines from STATIONS
distinct sources. Line i comes from station i % STATIONS, so the first STATIONS lines are all
new stations and every later round repeats them; station k always sends the capture's line
k % (capture lines) under a call of its own (the original SSID kept), as a real station
repeats its own beacon. The same arguments always give the same file.

    bench/make_feed.py [--lines 500000] [--stations 100000] [--capture FILE] OUT
"""

import argparse
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CAPTURE = os.path.join(HERE, "..", "data", "traffic", "aprs-is-sample.txt")
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def call_of(k):
    """A call-shaped name for station k: two letters, a digit, three letters (0 <= k < 45M)."""
    suffix = ""
    for _ in range(3):
        suffix = LETTERS[k % 26] + suffix
        k //= 26
    digit = str(k % 10)
    k //= 10
    prefix = LETTERS[(k // 26) % 26] + LETTERS[k % 26]
    return prefix + digit + suffix


def renamed(line, k):
    """The line with its source replaced by station k's call; lines without a source as
    they are."""
    gt = line.find(b">")
    colon = line.find(b":")
    if gt <= 0 or (colon >= 0 and colon < gt):
        return line
    source = line[:gt]
    dash = source.rfind(b"-")
    ssid = source[dash:] if dash > 0 and 2 <= len(source) - dash <= 3 else b""
    return call_of(k).encode() + ssid + line[gt:]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--lines", type=int, default=500000)
    parser.add_argument("--stations", type=int, default=100000)
    parser.add_argument("--capture", default=CAPTURE)
    parser.add_argument("out")
    args = parser.parse_args()
    if args.lines < 1 or not 1 <= args.stations <= 45_000_000:
        parser.error("--lines must be at least 1, --stations 1 to 45000000")
    with open(args.capture, "rb") as f:
        capture = [line for line in f.read().splitlines() if line]
    stations = [renamed(capture[k % len(capture)], k) for k in range(args.stations)]
    folder = os.path.dirname(os.path.abspath(args.out))
    fd, temporary = tempfile.mkstemp(dir=folder, prefix=".feed-")
    try:
        with os.fdopen(fd, "wb") as out:
            for i in range(args.lines):
                out.write(stations[i % args.stations])
                out.write(b"\r\n")
        os.chmod(temporary, 0o644)
        os.replace(temporary, args.out)
    except BaseException:
        os.unlink(temporary)
        raise
    return 0


if __name__ == "__main__":
    sys.exit(main())
