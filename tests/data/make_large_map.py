#!/usr/bin/env python3
"""Writes maps/sea-5800x5800.gif: a one-colour 5800 x 5800 map picture.

Decoded it takes 5800 * 5800 * 4 bytes (about 128.3 MiB), just above the 128 MiB that the
picture decoder allows by default, while the file stays small: a one-colour picture makes
long LZW runs. The encoder below is the plain GIF LZW scheme (clear code, growing code width,
a clear when the table is full), written for a picture of one colour only.
"""

import os
import struct

WIDTH = HEIGHT = 5800
SEA = (0x20, 0x60, 0xA0)
MIN_CODE_SIZE = 2  # the smallest GIF allows; two colours in the table
CLEAR = 1 << MIN_CODE_SIZE
END = CLEAR + 1
MAX_CODE = 4095


class BitWriter:
    def __init__(self):
        self.bytes = bytearray()
        self.buffer = 0
        self.count = 0

    def put(self, code, width):
        self.buffer |= code << self.count
        self.count += width
        while self.count >= 8:
            self.bytes.append(self.buffer & 0xFF)
            self.buffer >>= 8
            self.count -= 8

    def flush(self):
        if self.count:
            self.bytes.append(self.buffer & 0xFF)
        self.buffer = self.count = 0


def lzw_one_colour(pixels):
    """LZW codes of `pixels` copies of colour 0: after a clear the table holds runs of
    length 2, 3, ... in order, so the longest known run is always the next to add."""
    out = BitWriter()
    width = MIN_CODE_SIZE + 1
    next_code = END + 1
    longest = 1  # the longest run the table knows

    def emit(code):
        nonlocal width
        out.put(code, width)
        if next_code >= (1 << width) and width < 12:
            width += 1

    emit(CLEAR)
    left = pixels
    while left > 0:
        run = min(longest, left)
        emit(0 if run == 1 else END + run - 1)
        left -= run
        if left == 0:
            break
        if next_code >= MAX_CODE:
            emit(CLEAR)
            width = MIN_CODE_SIZE + 1
            next_code = END + 1
            longest = 1
        else:
            next_code += 1  # the run one longer than the one just sent
            longest += 1
    emit(END)
    out.flush()
    return bytes(out.bytes)


def sub_blocks(data):
    blocks = bytearray()
    for at in range(0, len(data), 255):
        chunk = data[at:at + 255]
        blocks.append(len(chunk))
        blocks += chunk
    blocks.append(0)
    return bytes(blocks)


def main():
    gif = bytearray(b"GIF89a")
    gif += struct.pack("<HHBBB", WIDTH, HEIGHT, 0x80, 0, 0)  # global table of two colours
    gif += bytes(SEA) + bytes(3)
    gif += struct.pack("<BHHHHB", 0x2C, 0, 0, WIDTH, HEIGHT, 0)
    gif.append(MIN_CODE_SIZE)
    gif += sub_blocks(lzw_one_colour(WIDTH * HEIGHT))
    gif.append(0x3B)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "maps",
                        "sea-5800x5800.gif")
    with open(path, "wb") as f:
        f.write(gif)


if __name__ == "__main__":
    main()
