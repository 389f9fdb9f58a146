"""Bitmap fonts rasterised from DejaVu: one glyph per entry, the entry's
name being its character, every font with its blank glyph.

Glyph rectangles are as wide as the character's advance (plus the padding
its effects need), so the loader's width sum is the text width. yOffset is
the distance from the top of the line to the top of the glyph's ink."""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from . import common
from .common import Sheet, blur, dilate, layer, over

PRINTABLE = "".join(chr(c) for c in range(33, 127))
UPPER = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
DIGITS = "0123456789"
# What the save-slot editor lets the player type.
TYPABLE = " ,-.:" + DIGITS + UPPER + UPPER.lower()

SS = 4  # supersampling of the rasteriser


class Raster:
    """Glyph masks of one face at one size, all cells sharing one baseline."""

    def __init__(self, face, size, pad, rim=0):
        """pad: free rows above and below every glyph for its effects;
        rim: how far the effects reach beyond the ink, which widens a cell
        only where the ink and its rim overflow the advance."""
        self.font = ImageFont.truetype(common.FONTS + face, size * SS)
        self.size, self.pad, self.rim = size, pad, rim
        asc, desc = self.font.getmetrics()
        self.asc = int(math.ceil(asc / SS))
        self.cell_h = self.asc + int(math.ceil(desc / SS)) + 2 * pad + 2
        self.baseline = pad + self.asc
        cap = self.font.getbbox("H", anchor="ls")
        self.cap_top = self.baseline + cap[1] / SS  # row of the capitals' top

    def advance(self, c):
        return int(round(self.font.getlength(c) / SS))

    def blank_width(self):
        return self.advance(" ")

    def mask(self, c, max_width=None):
        """Float mask (cell_h, w) of one character; squeezed across when it
        would be wider than max_width."""
        adv = self.advance(c)
        margin = self.size  # room for any overhang
        big = Image.new("L", ((adv + 2 * margin) * SS, self.cell_h * SS), 0)
        ImageDraw.Draw(big).text((margin * SS, self.baseline * SS), c,
                                 font=self.font, fill=255, anchor="ls")
        cols = np.nonzero(np.asarray(big).max(axis=0))[0]
        if len(cols):
            ink_l, ink_r = cols[0] / SS - margin, (cols[-1] + 1) / SS - margin
        else:
            ink_l, ink_r = 0, adv
        left = max(0, int(math.ceil(-ink_l + self.rim)))
        right = max(0, int(math.ceil(ink_r + self.rim)) - adv)
        w = left + adv + right
        x0 = (margin - left) * SS
        big = big.crop((x0, 0, x0 + w * SS, self.cell_h * SS))
        if max_width is not None and w > max_width:
            w = max_width
        small = big.resize((w, self.cell_h), Image.BOX)
        return np.asarray(small, dtype=np.float64) / 255.0


def make_fonts(raster, chars, styles, squeeze=None, aliases=(), fills=None):
    """Sheets of one or more fonts sharing their rectangles.

    styles: functions mask -> RGBA float array (one font each);
    squeeze: (charset, max width) for characters that must stay narrow;
    aliases: (character, character it shares its glyph with);
    fills: colour of each sheet's empty texels, which filtering blends into
    the glyph edges (white unless given)."""
    glyphs = []
    for c in chars:
        limit = squeeze[1] if squeeze and c in squeeze[0] else None
        m = raster.mask(c, limit)
        layers = [style(m) for style in styles]
        alpha = np.max([lay[..., 3] for lay in layers], axis=0)
        rows = np.nonzero(alpha.max(axis=1) >= 0.5 / 255.0)[0]
        top, bottom = (rows[0], rows[-1] + 1) if len(rows) else (0, 1)
        glyphs.append((c, [lay[top:bottom] for lay in layers], top))
    top0 = min(g[2] for g in glyphs)
    fills = fills or [(1.0, 1.0, 1.0)] * len(styles)
    sheets = [Sheet(min_side=128, fill=f) for f in fills]
    for i, sheet in enumerate(sheets):
        sheet.add(" ", None, 0, (raster.blank_width(), 1))
        for c, layers, top in glyphs:
            sheet.add(c, common.to_image(layers[i]), top - top0)
        for c, target in aliases:
            sheet.alias(c, target)
    return sheets


def line_height(sheet):
    return max(e[4] + e[3] for e in sheet.entries) + 2


def text_width(sheet, text):
    widths = {e[0]: e[2] for e in sheet.entries}
    for name, target in sheet.aliases:
        widths[name] = widths[target]
    return sum(widths.get(c, 0) for c in text)


def outlined(fill, edge, radius, strength, soft=0.7):
    def style(m):
        ring = np.clip(blur(dilate(m, radius), soft) * strength, 0, 1)
        return over(layer(fill, m), layer(edge, ring))
    return style


def white(m):
    return layer((1.0, 1.0, 1.0), m)


def shadow(m):
    return layer((0.0, 0.0, 0.0), np.clip(blur(dilate(m, 1), 1.0) * 0.85, 0, 1))


def vertical_gradient(raster, stops):
    """Fill colour by cell row: stops are (fraction from the capitals' top
    (0) to the baseline (1), colour)."""
    rows = np.arange(raster.cell_h) + 0.5
    f = (rows - raster.cap_top) / (raster.baseline - raster.cap_top)
    cols = np.stack([np.interp(f, [s[0] for s in stops], [s[1][k] for s in stops])
                     for k in range(3)], axis=-1)
    return cols[:, None, :]


def generate(out):
    results = {}

    # Battle texts and the ticker: white with a dark rim, tinted by code.
    small = Raster("DejaVuSans-Bold.ttf", 21, 2, rim=1)
    [sheet] = make_fonts(small, PRINTABLE,
                         [outlined((1, 1, 1), (0, 0, 0), 1, 0.75)])
    results["arial-small"] = sheet

    # Counters of the heads-up display: condensed capitals, digits of equal
    # width, light top to grey foot so the tint keeps some depth.
    score = Raster("DejaVuSansCondensed-Bold.ttf", 34, 3, rim=2)
    score_fill = vertical_gradient(score, [(0, (1, 1, 1)), (0.55, (0.95, 0.95, 0.95)),
                                           (1, (0.62, 0.62, 0.62))])
    [sheet] = make_fonts(score, UPPER + DIGITS + ":-%/.",
                         [outlined(score_fill, (0.05, 0.05, 0.05), 2, 0.9, 0.8)],
                         aliases=[(c.lower(), c) for c in UPPER])
    results["vipnaUpper"] = sheet

    # The game-over banner: big, hot, in its own colours.
    big = Raster("DejaVuSans-Bold.ttf", 92, 8, rim=4)
    fire = vertical_gradient(big, [(0, (1, 1, 0.75)), (0.35, (1, 0.82, 0.2)),
                                   (0.7, (1, 0.42, 0.05)), (1, (0.75, 0.08, 0.02))])

    def hot(m):
        glow = np.clip(blur(dilate(m, 3), 3.5) * 0.55, 0, 1)
        rim = np.clip(blur(dilate(m, 2), 0.8), 0, 1)
        return over(layer(fire, m), over(layer((0.3, 0.02, 0.0), rim),
                                         layer((1.0, 0.35, 0.0), glow)))

    [sheet] = make_fonts(big, UPPER + DIGITS + "!?.:-", [hot],
                         aliases=[(c.lower(), c) for c in UPPER])
    results["gameover"] = sheet

    # Menu text and its drop shadow: same rectangles, white and dark glyphs.
    # Typable characters stay narrow enough for a full save description.
    menu = Raster("DejaVuSansCondensed-Bold.ttf", 24, 3, rim=1)
    white_sheet, shadow_sheet = make_fonts(menu, PRINTABLE, [white, shadow],
                                           squeeze=(TYPABLE, 19),
                                           fills=[(1.0, 1.0, 1.0), (0.0, 0.0, 0.0)])
    results["menuWhite"] = white_sheet
    results["menuShadow"] = shadow_sheet

    for name, sheet in results.items():
        common.write_sheet(out, name, sheet, ext=".font")
    return results
