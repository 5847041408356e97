#!/usr/bin/env python3
"""Writes dxcluster_golden.dat: a small DxCluster.dat (version 1) laid out by hand, field by field.

Record layout, 186 bytes, little-endian, texts zero-terminated and zero-filled:
  0 heard by[10], 10 DX station[20], 30 spotter[10], 40 frequency[20], 60 comment[32],
  92 unused[68], 160 spot time[6], 166 unused[4],
  170 time received, UTC (8 x u16: year, month, day of week, day, hour, minute, second, ms).
"""
import struct
import sys
from pathlib import Path


def text(value, size):
    raw = value.encode("latin-1")
    assert len(raw) < size
    return raw + bytes(size - len(raw))


def record(heard_by, dx_station, spotter, frequency, comment, spot_time, received):
    out = text(heard_by, 10) + text(dx_station, 20) + text(spotter, 10) + text(frequency, 20)
    out += text(comment, 32) + bytes(68) + text(spot_time, 6) + bytes(4)
    out += struct.pack("<8H", *received)
    assert len(out) == 186
    return out


def main():
    data = struct.pack("<i", 1)
    # A full spot line: the comment fills its 31 characters (blank-padded as clusters send it).
    data += record("DB0XYZ-10", "JA1ABC", "DL1ABC", "14025.0", "CW 599 strong signal           ",
                   "12:34", (2026, 1, 0, 4, 12, 34, 50, 125))
    # A short line: no time, the comment cut where the field ended.
    data += record("N0CALL-5", "VK2XYZ/P", "K1TTT", "7003.5", "QRP", "",
                   (2026, 1, 0, 4, 12, 40, 0, 0))
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).with_name(
        "dxcluster_golden.dat")
    target.write_bytes(data)


if __name__ == "__main__":
    main()
