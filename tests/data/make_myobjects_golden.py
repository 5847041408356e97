#!/usr/bin/env python3
"""Writes myobjects_golden.dat from the file layout, field by field.

MyObjects.dat: header (int32 121), then per object the 7212-byte station record (as
Stations.dat holds it; the symbol code field holds the row 0..93 of the table), the 16-byte
time stamp and the int32 interval: 7232 bytes. Little-endian, no padding.
"""
import struct
import sys

from make_stations_golden import record, time, weather

ZERO_TIME = time(0, 0, 0, 0, 0, 0, 0, 0)
NO_PHG = (0, 0, 0, 0, 0.0)


def my_object(name, comment, lat, lon, table, row, stamp, interval):
    out = record(name, "", comment, 0, ZERO_TIME, 0, row, ord(table), ZERO_TIME, "", lat, lon,
                 0.0, "", 5, NO_PHG, weather(), [])
    out += stamp + struct.pack("<i", interval)
    assert len(out) == 7232
    return out


def main(path):
    car = my_object("CAR", "", 40.5983, 22.97, "/", 29, time(2026, 1, 5, 9, 14, 5, 0, 0), 10)
    leader = my_object("LEADERSHIP", "Meeting point", -33.8, -151.25, "\\", 0,
                       time(2026, 2, 0, 1, 0, 30, 15, 250), 0)
    with open(path, "wb") as f:
        f.write(struct.pack("<i", 121) + car + leader)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "myobjects_golden.dat")
