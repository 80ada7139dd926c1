#!/usr/bin/env python3
"""Draws the player's start and loading pictures (8-bit BMP) and its two icons; run once, outputs are committed."""
import math
import os
import struct

GLYPHS = {  # 5x7, one string per row
    'V': ["X...X", "X...X", "X...X", "X...X", ".X.X.", ".X.X.", "..X.."],
    'E': ["XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"],
    'L': ["X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"],
    'M': ["X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"],
    'O': [".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    'R': ["XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"],
    'I': ["XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "XXXXX"],
    'X': ["X...X", "X...X", ".X.X.", "..X..", ".X.X.", "X...X", "X...X"],
    'A': [".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"],
    'D': ["XXXX.", "X...X", "X...X", "X...X", "X...X", "X...X", "XXXX."],
    'N': ["X...X", "XX..X", "X.X.X", "X..XX", "X...X", "X...X", "X...X"],
    'G': [".XXX.", "X...X", "X....", "X.XXX", "X...X", "X...X", ".XXX."],
    '.': [".....", ".....", ".....", ".....", ".....", ".....", "..X.."],
    ' ': [".....", ".....", ".....", ".....", ".....", ".....", "....."],
}

# Palette: 0..191 a dark blue-to-magenta ramp for backgrounds, 255 white for text.
PALETTE = [(int(10 + 60 * i / 191), int(12 + 20 * i / 191), int(40 + 140 * i / 191)) for i in range(192)]
PALETTE += [(0, 0, 0)] * (255 - len(PALETTE)) + [(255, 255, 255)]


def canvas(w, h, shade):
    return [[shade(x, y) for x in range(w)] for y in range(h)]


def text(pixels, s, x0, y0, scale):
    for n, ch in enumerate(s):
        for gy, row in enumerate(GLYPHS[ch]):
            for gx, c in enumerate(row):
                if c != 'X':
                    continue
                for dy in range(scale):
                    for dx in range(scale):
                        x = x0 + (n * 6 + gx) * scale + dx
                        y = y0 + gy * scale + dy
                        if 0 <= y < len(pixels) and 0 <= x < len(pixels[0]):
                            pixels[y][x] = 255


def write_bmp8(path, pixels):
    h, w = len(pixels), len(pixels[0])
    stride = (w + 3) & ~3
    data = b''.join(bytes(row) + b'\0' * (stride - w) for row in reversed(pixels))
    pal = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    offset = 14 + 40 + len(pal)
    with open(path, 'wb') as f:
        f.write(struct.pack('<2sIHHI', b'BM', offset + len(data), 0, 0, offset))
        f.write(struct.pack('<IiiHHIIiiII', 40, w, h, 1, 8, 0, len(data), 2835, 2835, 256, 0))
        f.write(pal + data)


def write_ico(path, rgba):
    size = 32
    xor = b''.join(struct.pack('<BBBB', b, g, r, a) for row in reversed(rgba) for (r, g, b, a) in row)
    and_mask = b'\0' * (4 * size)
    dib = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    image = dib + xor + and_mask
    with open(path, 'wb') as f:
        f.write(struct.pack('<HHH', 0, 1, 1))
        f.write(struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(image), 6 + 16))
        f.write(image)


def rings(w, h):
    cx, cy = w * 0.72, h * 0.55
    return lambda x, y: int(95 + 90 * math.sin(math.hypot(x - cx, y - cy) / 9.0) * (y / h)) % 192


def icon(colour):
    out = []
    for y in range(32):
        row = []
        for x in range(32):
            d = math.hypot(x - 15.5, y - 15.5)
            a = 255 if d < 15 else 0
            k = 1.0 - d / 16 if d < 16 else 0
            row.append((int(colour[0] * k), int(colour[1] * k), int(colour[2] * k), a))
        out.append(row)
    return out


here = os.path.dirname(os.path.abspath(__file__))
start = canvas(512, 256, rings(512, 256))
text(start, "VELMORIX", 40, 80, 9)
write_bmp8(os.path.join(here, 'start.bmp'), start)
loading = canvas(192, 40, lambda x, y: int(191 * x / 191))
text(loading, "LOADING...", 36, 13, 2)
write_bmp8(os.path.join(here, 'loading.bmp'), loading)
write_ico(os.path.join(here, 'player.ico'), icon((120, 160, 255)))
write_ico(os.path.join(here, 'document.ico'), icon((255, 120, 200)))
