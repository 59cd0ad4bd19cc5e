#!/usr/bin/env python3
"""Plots the balance session's curve (gold per second against hours, log scale) as a PNG.

    scripts/plot_balance.py docs/balance/curve.csv docs/balance/curve.png

Standard library only: the PNG is written by hand, the labels in a tiny bitmap font.
"""
import csv
import math
import struct
import sys
import zlib

W, H = 900, 520
LEFT, RIGHT, TOP, BOTTOM = 80, 20, 20, 50
FONT = {  # 3x5 glyphs, rows top to bottom
    '0': ['111', '101', '101', '101', '111'], '1': ['010', '110', '010', '010', '111'],
    '2': ['111', '001', '111', '100', '111'], '3': ['111', '001', '111', '001', '111'],
    '4': ['101', '101', '111', '001', '001'], '5': ['111', '100', '111', '001', '111'],
    '6': ['111', '100', '111', '101', '111'], '7': ['111', '001', '001', '001', '001'],
    '8': ['111', '101', '111', '101', '111'], '9': ['111', '101', '111', '001', '111'],
    'e': ['000', '111', '111', '100', '111'], 'h': ['100', '100', '111', '101', '101'],
    ' ': ['000'] * 5,
}


def main(source, target):
    rows = list(csv.DictReader(open(source)))
    hours = [float(r['minutes']) / 60 for r in rows]
    series = [([math.log10(max(float(r['gold_per_second']), 1e-9)) for r in rows], (230, 170, 40)),
              ([math.log10(max(float(r['miners_per_second']), 1e-9)) for r in rows], (90, 180, 255))]
    ymax = math.ceil(max(max(s) for s, _ in series))
    ymin = 0
    xmax = max(hours)
    img = [[(14, 18, 28)] * W for _ in range(H)]

    def put(x, y, c):
        if 0 <= x < W and 0 <= y < H:
            img[y][x] = c

    def px(h, v):
        return (LEFT + int((W - LEFT - RIGHT) * h / xmax),
                H - BOTTOM - int((H - TOP - BOTTOM) * (v - ymin) / (ymax - ymin)))

    def text(s, x, y, c=(200, 205, 215), scale=2):
        for ch in s:
            for r, line in enumerate(FONT[ch]):
                for col, bit in enumerate(line):
                    if bit == '1':
                        for dy in range(scale):
                            for dx in range(scale):
                                put(x + col * scale + dx, y + r * scale + dy, c)
            x += 4 * scale

    for decade in range(ymin, ymax + 1, 2):
        _, y = px(0, decade)
        for x in range(LEFT, W - RIGHT):
            put(x, y, (40, 48, 66))
        text('1e' + str(decade), 8, y - 5)
    for hour in range(0, int(xmax) + 1, 2):
        x, _ = px(hour, ymin)
        for y in range(TOP, H - BOTTOM):
            put(x, y, (40, 48, 66))
        text(str(hour) + 'h', x - 8, H - BOTTOM + 12)
    for values, colour in series:
        last = None
        for h, v in zip(hours, values):
            point = px(h, v)
            if last:
                steps = max(abs(point[0] - last[0]), abs(point[1] - last[1]), 1)
                for i in range(steps + 1):
                    x = last[0] + (point[0] - last[0]) * i // steps
                    y = last[1] + (point[1] - last[1]) * i // steps
                    for d in (-1, 0, 1):
                        put(x, y + d, colour)
            last = point

    raw = b''.join(b'\x00' + bytes(v for p in row for v in p) for row in img)

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)

    with open(target, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n')
        out.write(chunk(b'IHDR', struct.pack('>IIBBBBB', W, H, 8, 2, 0, 0, 0)))
        out.write(chunk(b'IDAT', zlib.compress(raw, 9)))
        out.write(chunk(b'IEND', b''))


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
