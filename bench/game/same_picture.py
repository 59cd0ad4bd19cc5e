#!/usr/bin/env python3
"""Compares two PNG screenshots pixel by pixel (standard library only).
Usage: same_picture.py A.png B.png [TOLERANCE]
Prints the largest channel difference, how many pixels differ at all and how many by more than
TOLERANCE (of 255, default 8); exits 1 when any pixel differs by more than TOLERANCE."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(path + ": not a PNG")
    pos, chunks, width, height, kind = 8, [], 0, 0, 0
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or kind not in (2, 6) or interlace:
                sys.exit(path + ": only 8-bit RGB or RGBA, not interlaced")
        elif tag == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    raw = zlib.decompress(b"".join(chunks))
    bpp = 4 if kind == 6 else 3
    stride = width * bpp
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        method, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = previous[i]
            corner = previous[i - bpp] if i >= bpp else 0
            if method == 1:
                line[i] = (line[i] + left) & 255
            elif method == 2:
                line[i] = (line[i] + up) & 255
            elif method == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif method == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, bpp, rows


def main():
    tolerance = int(sys.argv[3]) if len(sys.argv) > 3 else 8
    wa, ha, ba, a = read_png(sys.argv[1])
    wb, hb, bb, b = read_png(sys.argv[2])
    if (wa, ha) != (wb, hb):
        print("different sizes: %dx%d and %dx%d" % (wa, ha, wb, hb))
        sys.exit(1)
    worst, differ, beyond, where = 0, 0, 0, None
    for y in range(ha):
        ra, rb = a[y], b[y]
        for x in range(wa):
            d = max(abs(ra[x * ba + c] - rb[x * bb + c]) for c in range(3))
            if d:
                differ += 1
                if d > tolerance:
                    beyond += 1
                if d > worst:
                    worst, where = d, (x, y)
    print("%dx%d: largest difference %d/255%s; %d pixels differ, %d by more than %d"
          % (wa, ha, worst, " at %d,%d" % where if where else "", differ, beyond, tolerance))
    sys.exit(1 if beyond else 0)


main()
