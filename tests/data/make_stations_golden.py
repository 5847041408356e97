#!/usr/bin/env python3
"""Writes stations_golden.dat and track_golden.pos from the file layouts, field by field.

Stations.dat: header (int32 122), then 7212-byte records. Track file: 96-byte records.
Little-endian, no padding. The tests build the same records in C++ and compare the bytes.
"""
import struct
import sys


def text(value, size):
    raw = value.encode("latin-1")[: size - 1]
    return raw + b"\0" * (size - len(raw))


def time(year, month, dow, day, hour, minute, second, ms):
    return struct.pack("<8H", year, month, dow, day, hour, minute, second, ms)


def weather(direction=-1, speed=-1, gust=-1, temperature=-50000, barometer=-1, humidity=-1,
            program="", rain_hour=-1, rain_24h=-1, rain_midnight=-1, dew_point=0.0,
            wind_chill=0.0, heat_index=0):
    block = struct.pack("<8i", direction, speed, gust, temperature, barometer, humidity, -1, -1)
    block += text(program, 100)
    block += struct.pack("<3i", rain_hour, rain_24h, rain_midnight)
    block += struct.pack("<ddid", dew_point, wind_chill, heat_index, 0.0)
    assert len(block) == 172
    return block


def record(call, owner, beacon, course, first, altitude, code, table, last, extra, lat, lon,
           speed, status, kind, phg, wx, headers):
    directivity, gain, height, power, range_miles = phg
    out = text(call, 20) + text(owner, 20) + text(beacon, 300)
    out += struct.pack("<i", course) + first + struct.pack("<iii", altitude, code, table) + last
    out += text(extra, 300) + struct.pack("<ddd", lat, lon, speed) + text(status, 300)
    out += struct.pack("<iiiiid", kind, directivity, gain, height, power, range_miles)
    out += wx
    for i in range(20):
        out += text(headers[i] if i < len(headers) else "", 300)
    assert len(out) == 7212
    return out


def track(lat, lon, when, course, speed, wx11):
    out = struct.pack("<dd", lat, lon) + when + struct.pack("<i4xd", course, speed)
    out += struct.pack("<11i", *wx11) + b"\0" * 4
    assert len(out) == 96
    return out


def main(path, track_path):
    station = record(
        "N0CALL-9", "", "Test beacon", 123, time(2026, 1, 0, 4, 10, 20, 30, 0), 456, ord(">"),
        ord("/"), time(2026, 1, 0, 4, 11, 22, 33, 500), "extra", 49.0583333, -72.0291666, 12.5,
        "QRV on 145.500", 1, (90, 3, 20, 25, 7.948), weather(),
        ["1:Fm N0CALL-9 To APRS Via WIDE1-1,DIGI1*,WIDE2-1 ",
         "GT:Fm N0CALL-9 To APRS Via MYGATE "])
    obj = record(
        "LEADER   ", "N0CALL", "", 0, time(2026, 1, 0, 4, 9, 0, 0, 0), 0, ord("_"), ord("\\"),
        time(2026, 1, 0, 4, 9, 30, 0, 0), "", -33.8, 151.2, 0.0, "", 5, (0, 0, 0, 0, 0.0),
        weather(220, 4, 5, 77, 9900, 50, "WinAPRS", 0, 0, 0, 57.25, 77.0, 77), [])
    with open(path, "wb") as f:
        f.write(struct.pack("<i", 122) + station + obj)
    with open(track_path, "wb") as f:
        f.write(track(49.0583333, -72.0291666, time(2026, 1, 0, 4, 11, 22, 33, 500), 123, 12.5,
                      [-1, -1, -1, -50000] + [-1] * 7))
        f.write(track(49.1, -72.1, time(2026, 1, 0, 4, 11, 25, 0, 0), 270, 0.0,
                      [220, 4, 5, 77, 0, 0, 0, 50, 9900, -1, -1]))


if __name__ == "__main__":
    main(*(sys.argv[1:3] if len(sys.argv) > 2 else ["stations_golden.dat", "track_golden.pos"]))
