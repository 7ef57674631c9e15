#!/usr/bin/env python3
"""Writes the coin dialogs' price digits ("pgu_ui_szl_N.png", N = 1 to 10, the picture numbered N
drawing the digit N - 1) into assets/files/: a brown tile with the digit in white, from a 3 x 5
pixel font drawn three times as large, so a price reads in a screenshot (a generated placeholder
this small has no room for its file name). Python 3, standard library only. Commit what it
writes; the manifest lists each file as a copy of 30x44 design units (15 x 22 pixels)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from png_file import write_png  # noqa: E402

WIDTH, HEIGHT, SCALE = 15, 22, 3
FILL, BORDER, INK = (0x8D, 0x6E, 0x63), (0x5D, 0x40, 0x37), (0xFF, 0xFF, 0xFF)

# Each digit as five rows of three pixels, top row first.
FONT = {
    0: ("###", "#.#", "#.#", "#.#", "###"),
    1: (".#.", "##.", ".#.", ".#.", "###"),
    2: ("###", "..#", "###", "#..", "###"),
    3: ("###", "..#", "###", "..#", "###"),
    4: ("#.#", "#.#", "###", "..#", "..#"),
    5: ("###", "#..", "###", "..#", "###"),
    6: ("###", "#..", "###", "#.#", "###"),
    7: ("###", "..#", "..#", ".#.", ".#."),
    8: ("###", "#.#", "###", "#.#", "###"),
    9: ("###", "#.#", "###", "..#", "###"),
}


def tile(digit):
    pixels = bytearray()
    left = (WIDTH - 3 * SCALE) // 2
    top = (HEIGHT - 5 * SCALE) // 2
    for y in range(HEIGHT):
        for x in range(WIDTH):
            colour = BORDER if x in (0, WIDTH - 1) or y in (0, HEIGHT - 1) else FILL
            fx, fy = (x - left) // SCALE, (y - top) // SCALE
            if 0 <= x - left < 3 * SCALE and 0 <= y - top < 5 * SCALE and FONT[digit][fy][fx] == "#":
                colour = INK
            pixels += bytes((*colour, 255))
    return pixels


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "files")
    for digit in range(10):
        write_png(os.path.join(out, "pgu_ui_szl_%d.png" % (digit + 1)), WIDTH, HEIGHT, tile(digit))


if __name__ == "__main__":
    main()
