#!/usr/bin/env python3
"""Draws the blitfx module's logo ROVALOGO.GIF (96x32, four colours); run once, the output is committed."""
import os
import struct

GLYPHS = {  # 5x7, one string per row
    'B': ["XXXX.", "X...X", "X...X", "XXXX.", "X...X", "X...X", "XXXX."],
    'L': ["X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"],
    'I': ["XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "XXXXX"],
    'T': ["XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "..X.."],
    'F': ["XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "X...."],
    'X': ["X...X", "X...X", ".X.X.", "..X..", ".X.X.", "X...X", "X...X"],
}
PALETTE = [(16, 20, 60), (60, 90, 200), (255, 255, 255), (255, 200, 40)]
W, H = 96, 32


def draw():
    # Background stripes, a frame in the border colour, then the name.
    pixels = [[0 if (x + y) // 6 % 2 else 1 for x in range(W)] for y in range(H)]
    for x in range(W):
        pixels[0][x] = pixels[H - 1][x] = 3
    for y in range(H):
        pixels[y][0] = pixels[y][W - 1] = 3
    for n, ch in enumerate("BLITFX"):
        for gy, row in enumerate(GLYPHS[ch]):
            for gx, c in enumerate(row):
                if c == 'X':
                    for dy in range(2):
                        for dx in range(2):
                            pixels[6 + 2 * gy + dy][12 + 12 * n + 2 * gx + dx] = 2
    return pixels


def lzw_literal(indices, min_code_size=8):
    """LZW codes without compression: a clear code often enough that the code width stays 9 bits."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    codes = []
    for i, v in enumerate(indices):
        if i % 250 == 0:
            codes.append(clear)
        codes.append(v)
    codes.append(end)
    out, acc, bits = bytearray(), 0, 0
    for c in codes:
        acc |= c << bits
        bits += 9
        while bits >= 8:
            out.append(acc & 255)
            acc >>= 8
            bits -= 8
    if bits:
        out.append(acc & 255)
    return bytes(out)


def gif(pixels):
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", W, H, 0x80 | 0x01, 0, 0)  # global table of 4 colours
    for r, g, b in PALETTE:
        data += bytes((r, g, b))
    data += b"," + struct.pack("<HHHHB", 0, 0, W, H, 0)
    data.append(8)
    stream = lzw_literal([v for row in pixels for v in row])
    for i in range(0, len(stream), 255):
        block = stream[i:i + 255]
        data.append(len(block))
        data += block
    data += b"\x00;"
    return bytes(data)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "ROVALOGO.GIF"), "wb") as f:
        f.write(gif(draw()))
