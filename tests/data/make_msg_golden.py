#!/usr/bin/env python3
"""Writes msg_golden.dat: a small msg.dat (version 5) laid out by hand, field by field.

Record layout, 4184 bytes, little-endian, texts zero-terminated and zero-filled:
  0 source[15], 15 addressee[15], 30 text[100], 130 heard paths 10 x [400], 4130 padding[2],
  4132 port i32, 4136 sequence i32, 4140 own marker i32, 4144 acknowledged i32,
  4148 time first heard (8 x u16: year, month, day of week, day, hour, minute, second, ms),
  4164 node[16], 4180 heard path count i32.
"""
import struct
import sys
from pathlib import Path


def text(value, size):
    raw = value.encode("ascii")
    assert len(raw) < size
    return raw + bytes(size - len(raw))


def record(source, addressee, message, paths, port, sequence, own, acked, time, node):
    out = text(source, 15) + text(addressee, 15) + text(message, 100)
    for i in range(10):
        out += text(paths[i], 400) if i < len(paths) else bytes(400)
    out += bytes(2)
    out += struct.pack("<iiii", port, sequence, own, acked)
    out += struct.pack("<8H", *time)
    out += text(node, 16)
    out += struct.pack("<i", len(paths))
    assert len(out) == 4184
    return out


def main():
    data = struct.pack("<ii", 5, 42)
    # A message to us, heard direct first, then twice more through digipeaters.
    data += record("DL1ABC", "N0CALL", "Hello from the hill", ["WIDE1-1,DIGI1", ""], 0, 12, -1, 0,
                   (2026, 1, 0, 4, 11, 58, 30, 0), "DIGI1")
    # Our own message, heard back and acknowledged.
    data += record("N0CALL", "DL1ABC", "Reply", [], 1, 99999, 0, 1,
                   (2026, 1, 0, 4, 11, 59, 15, 250), "Direct")
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).with_name("msg_golden.dat")
    target.write_bytes(data)


if __name__ == "__main__":
    main()
