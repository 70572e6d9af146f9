#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Enlarges an 8-bit RGBA picture (PNG, not interlaced) by whole factors, each pixel a
square block of that many pixels, as the page's pointer needs at each scale.

Usage: enlarge_picture.py PICTURE.png FACTOR... OUTPUT_PATTERN
OUTPUT_PATTERN holds "{}", which becomes the factor: pictures/gunsight-{}x.png."""
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunks(data):
    at = len(SIGNATURE)
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_rgba(path):
    with open(path, "rb") as file:
        data = file.read()
    if not data.startswith(SIGNATURE):
        sys.exit(f"{path}: not a PNG file")
    compressed = b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, colour, interlace) != (8, 6, 0):
                sys.exit(f"{path}: not 8-bit RGBA without interlacing")
        elif kind == b"IDAT":
            compressed += body
    raw = zlib.decompress(compressed)
    stride = width * 4
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = row[x - 4] if x >= 4 else 0
            up = previous[x]
            up_left = previous[x - 4] if x >= 4 else 0
            row[x] = (row[x] + (0, left, up, (left + up) // 2,
                                paeth(left, up, up_left))[kind]) & 0xFF
        rows.append(row)
        previous = row
    return width, height, rows


def write_rgba(path, width, rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body)))
    header = struct.pack(">IIBBBBB", width, len(rows), 8, 6, 0, 0, 0)
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    with open(path, "wb") as file:
        file.write(SIGNATURE + chunk(b"IHDR", header) +
                   chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) < 4 or "{}" not in sys.argv[-1]:
        sys.exit(__doc__)
    width, _, rows = read_rgba(sys.argv[1])
    for factor in map(int, sys.argv[2:-1]):
        enlarged = []
        for row in rows:
            wide = bytearray()
            for x in range(width):
                wide += row[x * 4:x * 4 + 4] * factor
            enlarged += [wide] * factor
        write_rgba(sys.argv[-1].replace("{}", str(factor)), width * factor, enlarged)


main()
