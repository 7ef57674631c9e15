#!/usr/bin/env python3
"""Writes the hand-made number pictures into assets/files/, so that every number the game draws
from pictures (scores, clocks, prices, coin counts, level numbers) reads in a screenshot: a
generated placeholder this small has no room for its file name.

- The image-glyph label sets: one tile per character, the character drawn in a 3 x 5 pixel font
  made as large as the tile allows, over the set's colour with a darker border. A tile keeps the
  pixel size of its manifest entry (half its design size), since the labels lay their glyphs out
  by each glyph's own width.
- The pages of the two bitmap fonts the tool dialog draws its numbers with: each digit's cell of
  the font description (kept as it is) becomes a dark tile with the digit in white, so the number
  reads over the picture under it.
- The label test's font ("bmfonts/fnt.fnt" and its page): the digits and "m", white on nothing
  (the label colours it), small enough that a ten-digit clock twice its size fits the design width.

Python 3, standard library only. Run it after changing a set and commit what it writes:

    tools/digit_pictures/make_digit_pictures.py [ASSETS_DIR]

ASSETS_DIR defaults to assets/ (the manifest is read from ASSETS_DIR/manifest, the pictures are
written under ASSETS_DIR/files); the manifest lists each written file as a copy.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from png_file import write_png  # noqa: E402

# Each character as five rows, top row first ("#" ink).
FONT = {
    "0": ("###", "#.#", "#.#", "#.#", "###"),
    "1": (".#.", "##.", ".#.", ".#.", "###"),
    "2": ("###", "..#", "###", "#..", "###"),
    "3": ("###", "..#", "###", "..#", "###"),
    "4": ("#.#", "#.#", "###", "..#", "..#"),
    "5": ("###", "#..", "###", "..#", "###"),
    "6": ("###", "#..", "###", "#.#", "###"),
    "7": ("###", "..#", "..#", ".#.", ".#."),
    "8": ("###", "#.#", "###", "#.#", "###"),
    "9": ("###", "#.#", "###", "..#", "###"),
    "+": ("...", ".#.", "###", ".#.", "..."),
    "-": ("...", "...", "###", "...", "..."),
    "s": ("...", ".##", ".#.", "..#", "##."),
    "m": (".....", "##.#.", "#.#.#", "#.#.#", "#.#.#"),
}

WHITE, DARK = (0xFF, 0xFF, 0xFF), (0x21, 0x21, 0x21)


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def digits(pattern, first=0):
    """(character, file) for the ten digits; the file of digit d is pattern % (d + first)."""
    return [(str(d), pattern % (d + first)) for d in range(10)]


# The image-glyph label sets: (characters and their files, tile colour, ink).
GLYPH_SETS = [
    # the coin dialogs' prices and coin counts (picture N is the digit N - 1)
    (digits("pgu_ui_szl_%d.png", 1), "#8d6e63", WHITE),
    # the level banner's number and the level digits of the older overlays
    (digits("ui_sz_%d.png"), "#ffd54f", DARK),
    (digits("ui_xsts_gk_%d.png", 1), "#5e35b1", WHITE),
    # the mini-games: the HUD's clock and score and the result's score and best score
    (digits("MiniGames/UICommon/time_%d.png"), "#3a3a8c", WHITE),
    # the hub's and the result's coin counts
    (digits("MiniGames/UICommon/score_%d.png"), "#7a5c00", WHITE),
    (digits("MiniGames/UICommon/hs_%d.png"), "#7b2cbf", WHITE),
    # the whack game's pop-ups: the points of a hit coin, and a hit clock's or bomb's "+5s", "-5s"
    (digits("MiniGames/WhackBoo/h_%d.png"), "#c1121f", WHITE),
    (digits("MiniGames/WhackBoo/%d.png") + [("s", "MiniGames/WhackBoo/s.png")], "#3a86ff", WHITE),
    ([("+", "MiniGames/WhackBoo/jia.png")], "#2a9d8f", WHITE),
    ([("-", "MiniGames/WhackBoo/jian.png")], "#e63946", WHITE),
]

# The tool dialog's bitmap fonts whose pages get a dark tile per digit cell.
FONT_PAGES = ["bmfonts/ui_gmdj_sz.fnt", "bmfonts/ui_xsts_gk.fnt"]
PAGE_FILL = "#263238"

# The label test's font: glyph scale, space after a glyph, lines.
TEST_FONT = "bmfonts/fnt.fnt"
TEST_FONT_SCALE, TEST_FONT_GAP = 3, 2


def manifest_sizes(manifest_dir):
    """Pixel size (half the design size) of every manifest entry that has one."""
    sizes = {}
    for name in sorted(os.listdir(manifest_dir)):
        if not name.endswith(".txt"):
            continue
        with open(os.path.join(manifest_dir, name), encoding="utf-8") as f:
            for line in f:
                parts = [p.strip() for p in line.split("|")]
                if line.startswith("#") or len(parts) != 3 or parts[1] == "-":
                    continue
                w, h = (int(v) for v in parts[1].split("x"))
                sizes[parts[0]] = (w // 2, h // 2)
    return sizes


class Canvas:
    def __init__(self, width, height, colour=(0, 0, 0), alpha=0):
        self.width, self.height = width, height
        self.pixels = bytearray(bytes((*colour, alpha)) * (width * height))

    def put(self, x, y, colour, alpha=255):
        if 0 <= x < self.width and 0 <= y < self.height:
            i = 4 * (y * self.width + x)
            self.pixels[i:i + 4] = bytes((*colour, alpha))

    def tile(self, left, top, width, height, fill):
        border = tuple(c * 2 // 3 for c in fill)
        for y in range(top, top + height):
            for x in range(left, left + width):
                edge = x in (left, left + width - 1) or y in (top, top + height - 1)
                self.put(x, y, border if edge else fill)

    def glyph(self, char, left, top, scale, ink):
        for row, bits in enumerate(FONT[char]):
            for column, bit in enumerate(bits):
                if bit != "#":
                    continue
                for dy in range(scale):
                    for dx in range(scale):
                        self.put(left + column * scale + dx, top + row * scale + dy, ink)

    def centred_glyph(self, char, left, top, width, height, ink):
        """The character as large as fits with a pixel of the tile all round it, centred."""
        columns = len(FONT[char][0])
        scale = max(1, min((width - 4) // columns, (height - 4) // 5))
        self.glyph(char, left + (width - columns * scale) // 2, top + (height - 5 * scale) // 2, scale, ink)

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_png(path, self.width, self.height, self.pixels)


def write_glyph_sets(files_dir, sizes):
    for glyphs, fill, ink in GLYPH_SETS:
        for char, name in glyphs:
            width, height = sizes[name]
            canvas = Canvas(width, height)
            canvas.tile(0, 0, width, height, hex_colour(fill))
            canvas.centred_glyph(char, 0, 0, width, height, ink)
            canvas.save(os.path.join(files_dir, name))


def read_fnt(path):
    """The page size, the page file and the character cells {char: (x, y, w, h)} of a font."""
    cells, page_size, page = {}, None, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            tag, *fields = line.split()
            values = dict(field.split("=", 1) for field in fields if "=" in field)
            if tag == "common":
                page_size = (int(values["scaleW"]), int(values["scaleH"]))
            elif tag == "page":
                page = values["file"].strip('"')
            elif tag == "char":
                cells[chr(int(values["id"]))] = tuple(int(values[k]) for k in ("x", "y", "width", "height"))
    return page_size, page, cells


def write_font_pages(files_dir):
    for fnt in FONT_PAGES:
        (width, height), page, cells = read_fnt(os.path.join(files_dir, fnt))
        canvas = Canvas(width, height)
        for char, (x, y, w, h) in cells.items():
            canvas.tile(x, y, w, h, hex_colour(PAGE_FILL))
            canvas.centred_glyph(char, x, y, w, h, WHITE)
        canvas.save(os.path.join(files_dir, os.path.dirname(fnt), page))


def write_test_font(files_dir):
    scale, gap = TEST_FONT_SCALE, TEST_FONT_GAP
    chars = [str(d) for d in range(10)] + ["m"]
    height = 5 * scale
    x, cells = 1, []
    for char in chars:
        width = len(FONT[char][0]) * scale
        cells.append((char, x, width))
        x += width + 1
    page_name = os.path.splitext(os.path.basename(TEST_FONT))[0] + ".png"
    canvas = Canvas(x, height + 2, WHITE)
    lines = [
        'info face="Digits" size=%d bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=0 aa=0 '
        'padding=0,0,0,0 spacing=1,1' % height,
        "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0" % (height + 2, height, x, height + 2),
        'page id=0 file="%s"' % page_name,
        "chars count=%d" % len(chars),
    ]
    for char, left, width in cells:
        canvas.glyph(char, left, 1, scale, WHITE)
        lines.append("char id=%d x=%d y=1 width=%d height=%d xoffset=0 yoffset=1 xadvance=%d page=0 chnl=15"
                     % (ord(char), left, width, height, width + gap))
    folder = os.path.join(files_dir, os.path.dirname(TEST_FONT))
    canvas.save(os.path.join(folder, page_name))
    with open(os.path.join(files_dir, TEST_FONT), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    files_dir = os.path.join(assets, "files")
    write_glyph_sets(files_dir, manifest_sizes(os.path.join(assets, "manifest")))
    write_font_pages(files_dir)
    write_test_font(files_dir)


if __name__ == "__main__":
    main()
