#!/usr/bin/env python3
"""Draws the scene module's logo ROVALOGO.GIF (96x32, four colours) with the GIF writer of the blitfx logo
script; run once, the output is committed."""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SPEC = importlib.util.spec_from_file_location(
    "blitfx_logo", os.path.join(HERE, "..", "..", "blitfx", "res", "make_logo.py"))
LOGO = importlib.util.module_from_spec(SPEC)
SPEC.loader.exec_module(LOGO)

GLYPHS = {  # 5x7, one string per row
    'O': [".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    'R': ["XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"],
    'V': ["X...X", "X...X", "X...X", "X...X", ".X.X.", ".X.X.", "..X.."],
}


def draw():
    # Background stripes, a frame in the border colour, then the name in the middle.
    pixels = [[0 if (x - y) // 6 % 2 else 1 for x in range(LOGO.W)] for y in range(LOGO.H)]
    for x in range(LOGO.W):
        pixels[0][x] = pixels[LOGO.H - 1][x] = 3
    for y in range(LOGO.H):
        pixels[y][0] = pixels[y][LOGO.W - 1] = 3
    for n, ch in enumerate("ORV"):
        for gy, row in enumerate(GLYPHS[ch]):
            for gx, c in enumerate(row):
                if c == 'X':
                    for dy in range(2):
                        for dx in range(2):
                            pixels[9 + 2 * gy + dy][30 + 12 * n + 2 * gx + dx] = 2
    return pixels


if __name__ == "__main__":
    with open(os.path.join(HERE, "ROVALOGO.GIF"), "wb") as f:
        f.write(LOGO.gif(draw()))
