"""The game's images load as the game reads them: sprite and font data
lines parse and stay inside their sheets, textures have sizes and pixel
formats OpenGL takes, the icon is what SDL_LoadBMP expects, and the fonts
and sprites have the entries and sizes the screens rely on."""
import os
import re
import struct

import datacheck

BITMAPS = os.path.join(datacheck.DATA, "bitmaps")

NUM = r"[ \t\n\v\f\r]*([+-]?[0-9]+)"
LINE = re.compile(NUM * 6 + r"(?:[ \t\n\v\f\r]*\[(.*))?$", re.S)

PRINTABLE = "".join(chr(c) for c in range(32, 127))
UPPER = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
TYPABLE = " ,-.:0123456789" + UPPER + UPPER.lower()

FONTS = {
    "arial-small": PRINTABLE,
    "vipnaUpper": " " + UPPER + UPPER.lower() + "0123456789:-%/.",
    "gameover": "GAME OVR ",
    "menuWhite": PRINTABLE,
    "menuShadow": PRINTABLE,
}
SHEETS = {
    "ammo": ["Shield", "SmokePuff1", "Spark1", "FireSpark1", "FireSpark2", "FireSpark3",
             "FlankBurstLeft", "FlankBurstRight", "BallOfIce", "BallOfPoison",
             "WingPhaser1", "PlasmaBullet1", "PlasmaBullet2", "BallOfFire"],
    "menuIcons": ["Pointer", "ExitOn", "ExitOff", "Checkmark", "CheckmarkOff",
                  "Slider", "DoubleArrow"],
    "menuBoard": ["MenuBoard"],
    "board": [],
    "nebula": ["Nebula"],
}
TEXTURES = ["titleA.png", "titleB.png"] + ["planet%d.png" % i for i in range(7)]


def parse_data(raw):
    """Entries as the loader reads them: (name, yOffset, x, y, w, h) up to
    the first line it would reject, and the rejected line if any."""
    entries = []
    lines = raw.split(b"\n")
    for line in lines[:-1]:  # text after the last line feed is not read
        m = LINE.match(line.decode("latin-1"))
        if not m:
            return entries, line
        name = m.group(7)
        if name is not None:
            run = re.match(r"[\t-~]*", name).group(0)
            name = run[:-1] if run.endswith("]") else run
            name = name[:31]
        entries.append((name or " ",) + tuple(int(m.group(i)) for i in (2, 3, 4, 5, 6)))
    return entries, None


def png_info(path):
    """(width, height, bit depth, colour type) from the PNG header."""
    with open(path, "rb") as f:
        head = f.read(33)
    assert head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", path
    w, h, depth, ctype = struct.unpack(">IIBB", head[16:26])
    return w, h, depth, ctype


def pow2(n):
    return n > 0 and n & (n - 1) == 0


def check_image(r, path, square):
    name = os.path.relpath(path, datacheck.DATA)
    if not r.check(os.path.exists(path), "%s exists" % name):
        return None
    w, h, depth, ctype = png_info(path)
    r.check(ctype in (2, 6) and depth == 8, "%s is 8-bit RGB or RGBA (type %d, depth %d)"
            % (name, ctype, depth))
    r.check(pow2(w) and pow2(h), "%s has power-of-two sides (%dx%d)" % (name, w, h))
    if square:
        r.check(w == h, "%s is square (%dx%d)" % (name, w, h))
    return w, h


def load_sheet(r, name, ext):
    size = check_image(r, os.path.join(BITMAPS, name + ext), True)
    data_path = os.path.join(BITMAPS, name + ".data")
    if not r.check(os.path.exists(data_path), "%s.data exists" % name) or size is None:
        return {}
    raw = open(data_path, "rb").read()
    entries, bad = parse_data(raw)
    r.check(bad is None, "%s.data: every line parses (stops at %r)" % (name, bad))
    r.check(raw.endswith(b"\n"), "%s.data ends with a line feed" % name)
    r.check(len(entries) <= 128, "%s.data has at most 128 entries" % name)
    names = [e[0] for e in entries]
    r.check(len(set(names)) == len(names), "%s.data has no duplicate names" % name)
    w, h = size
    for n, yoff, x, y, ew, eh in entries:
        r.check(0 <= x and 0 <= y and ew > 0 and eh > 0 and x + ew <= w and y + eh <= h,
                "%s [%s] (%d,%d %dx%d) lies inside the %dx%d sheet" % (name, n, x, y, ew, eh, w, h))
    return {e[0]: e for e in entries}


def first_chars(entries):
    """Glyph of each character: the last entry whose name starts with it."""
    glyphs = {}
    for e in entries.values():
        glyphs[e[0][0]] = e
    return glyphs


def width(glyphs, text, scale):
    return sum(glyphs[c][4] for c in text if c in glyphs) * scale


def line_height(glyphs):
    return max(e[1] + e[5] for e in glyphs.values()) + 2


def check_fonts(r):
    fonts = {}
    for name, chars in FONTS.items():
        glyphs = first_chars(load_sheet(r, name, ".font"))
        fonts[name] = glyphs
        missing = "".join(c for c in chars if c not in glyphs)
        r.check(not missing, "%s has glyphs for %r" % (name, missing))
    white, shadow, score, over = (fonts["menuWhite"], fonts["menuShadow"],
                                  fonts["vipnaUpper"], fonts["gameover"])
    r.check({c: e[1:] for c, e in white.items()} == {c: e[1:] for c, e in shadow.items()},
            "menuShadow has exactly the rectangles of menuWhite")
    for c in UPPER:
        if c in score and c.lower() in score:
            r.check(score[c][1:] == score[c.lower()][1:], "vipnaUpper %s shows %s" % (c.lower(), c))
    if white and all(c in white for c in TYPABLE):
        widest = max(TYPABLE, key=lambda c: white[c][4])
        r.check(width(white, widest * 51, 0.65) <= 630,
                "51 x %r of menuWhite at 0.65 fit the 630-unit wrap" % widest)
        r.check(line_height(white) * 0.65 <= 40, "save slot lines (40 apart) do not overlap")
    if over:
        r.check(80 + width(over, "GAME OVER", 1.3) <= 1000, "GAME OVER at 1.3 from x 80 fits")
    if score:
        r.check(5 + width(score, "POINTS:", 0.48) < 100, "POINTS: ends before its number at 100")
        r.check(line_height(score) * 0.48 <= 25, "POINTS and KILLS rows (25 apart) do not overlap")


# Collision radius of each bullet sprite as the particle types derive it
# from the half width, and the range that keeps it fair for its role.
BULLET_RADII = [
    ("BallOfFire", 0.5, 1.0, 3.0),
    ("BallOfIce", 0.05, 0.3, 2.0),
    ("BallOfPoison", 0.05, 0.3, 2.0),
    ("WingPhaser1", 0.05, 0.2, 2.0),
    ("PlasmaBullet1", 0.05, 0.3, 2.0),
]


def check_sheets(r):
    sheets = {}
    for name, required in SHEETS.items():
        entries = sheets[name] = load_sheet(r, name, ".png")
        r.check(bool(entries), "%s has entries" % name)
        for n in required:
            r.check(n in entries, "%s has the entry %s" % (name, n))
    ammo = sheets.get("ammo", {})
    for sprite, factor, lo, hi in BULLET_RADII:
        if sprite in ammo:
            radius = factor * ammo[sprite][4] / 2.0
            r.check(lo <= radius <= hi, "%s collision radius %.2f within %.1f..%.1f"
                    % (sprite, radius, lo, hi))
    board = sheets.get("menuBoard", {}).get("MenuBoard")
    if board:
        _, yoff, _, _, w, h = board
        x0, x1 = 100, 100 + w * 3.125
        y0, y1 = 50 - yoff * 2, 50 + (h - yoff) * 2
        # The title, the help line and the escape icon of every menu level.
        for what, (x, y) in (("title", (122, 545)), ("help line", (122, 57)),
                             ("escape icon", (875, 545))):
            r.check(x0 <= x <= x1 and y0 <= y <= y1, "MenuBoard covers the %s" % what)


# Map dot colour of each planet texture index.
DOTS = {0: (1, 1, 0), 1: (1, 1, 1), 2: (1, 0.4, 0.3), 3: (0, 0.8, 1),
        4: (1, 0.4, 0.3), 5: (1, 1, 0), 6: (0, 0.8, 1)}


def check_textures(r):
    for name in TEXTURES:
        check_image(r, os.path.join(BITMAPS, name), False)
    try:
        import numpy as np
        from PIL import Image
    except ImportError:
        return
    palette = {tuple(c) for c in DOTS.values()}
    for i, dot in DOTS.items():
        path = os.path.join(BITMAPS, "planet%d.png" % i)
        if not os.path.exists(path):
            continue  # reported above
        mean = np.asarray(Image.open(path).convert("RGB"), dtype=float).reshape(-1, 3).mean(0)
        mean /= max(mean.max(), 1.0)
        nearest = min(palette, key=lambda c: sum((a - b) ** 2 for a, b in zip(c, mean)))
        r.check(nearest == dot, "planet%d.png looks like its map dot %s (mean %s)"
                % (i, dot, tuple(round(v, 2) for v in mean)))


def check_icon(r):
    path = os.path.join(datacheck.GAME, "icon.bmp")
    if not r.check(os.path.exists(path), "icon.bmp exists"):
        return
    head = open(path, "rb").read(54)
    w, h, planes, bpp, comp = struct.unpack("<iiHHI", head[18:34])
    r.check(head[:2] == b"BM" and w == 32 and abs(h) == 32 and planes == 1 and bpp == 24
            and comp == 0, "icon.bmp is a 32x32 24-bit BMP (%dx%d, %d bit)" % (w, h, bpp))


def main():
    r = datacheck.Report()
    check_fonts(r)
    check_sheets(r)
    check_textures(r)
    check_icon(r)
    r.finish("the game's images")


if __name__ == "__main__":
    main()
