#!/usr/bin/env python3
"""Counts the APRS symbols (table identifier + code) in a file of APRS-IS lines.

Reads positions (plain, timestamped, compressed), Mic-E, objects, items and third-party
frames; prints the most frequent symbols. Used to choose which symbols get a detailed
drawing in src/resources/symbolart.cpp:
    python3 tools/symbol-census/symbol-census.py data/traffic/aprs-is-sample.txt 50
"""
import collections
import sys


def position_symbol(text):
    """Table and code of a position starting at text[0] (uncompressed or compressed)."""
    if len(text) >= 19 and text[0].isdigit():
        return text[8], text[18]
    if len(text) >= 10 and not text[0].isdigit():
        return text[0], text[9]
    return None


def symbol_of(info):
    if not info:
        return None
    kind = info[0]
    if kind == '}':  # third-party: the inner frame after its header
        inner = info[1:]
        colon = inner.find(':')
        return symbol_of(inner[colon + 1:]) if colon >= 0 else None
    if kind in '!=':
        return position_symbol(info[1:])
    if kind in '/@':
        return position_symbol(info[8:])
    if kind == ';':
        return position_symbol(info[18:]) if len(info) > 18 else None
    if kind == ')':
        for i in range(4, min(len(info), 11)):
            if info[i] in '!_':
                return position_symbol(info[i + 1:])
        return None
    if kind in '`\'\x1c\x1d':
        return (info[8], info[7]) if len(info) > 8 else None
    return None


def main():
    path = sys.argv[1]
    top = int(sys.argv[2]) if len(sys.argv) > 2 else 50
    counts = collections.Counter()
    with open(path, encoding='latin-1') as lines:
        for line in lines:
            line = line.rstrip('\r\n')
            colon = line.find(':')
            if colon < 0 or '>' not in line[:colon]:
                continue
            symbol = symbol_of(line[colon + 1:])
            if not symbol or not (33 <= ord(symbol[1]) <= 126):
                continue
            table, code = symbol
            # Alternate-table overlays are counted under the alternate table.
            key = ('/' if table == '/' else '\\', code, table)
            counts[key] += 1
    merged = collections.Counter()
    overlays = collections.defaultdict(collections.Counter)
    for (table, code, raw), n in counts.items():
        merged[(table, code)] += n
        if raw not in '/\\':
            overlays[(table, code)][raw] += n
    total = sum(merged.values())
    print(f'# {total} symbols in {path}')
    for rank, ((table, code), n) in enumerate(merged.most_common(top), 1):
        extra = ''
        if overlays[(table, code)]:
            extra = '  overlays: ' + ' '.join(f'{o}:{c}' for o, c in overlays[(table, code)].most_common(5))
        print(f'{rank:3} {table}{code} {n:5}{extra}')


if __name__ == '__main__':
    main()
