"""Shared helpers of the image generators: output paths, deterministic PNG
writing, sheet packing and the sprite data lines."""
import math
import os

import numpy as np
from PIL import Image, ImageFilter

import detmath as dm

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
GAME = os.path.join(ROOT, "game")
FONTS = "/usr/share/fonts/truetype/dejavu/"


class Output:
    """Where the files go: game/ by default, any folder for checks."""

    def __init__(self, game_dir=GAME):
        self.game = game_dir
        self.bitmaps = os.path.join(game_dir, "data", "bitmaps")
        self.written = []

    def path(self, rel):
        p = os.path.join(self.game, rel)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        self.written.append(p)
        return p

    def bitmap(self, name):
        return self.path(os.path.join("data", "bitmaps", name))


def save_png(img, path):
    """PNG without text or time chunks, so equal pixels give equal bytes."""
    assert img.mode in ("RGB", "RGBA"), img.mode
    img.save(path, format="PNG", optimize=False, compress_level=9)


def to_image(rgba):
    """Float array (h, w, 4) in 0..1 to an RGBA image."""
    a = np.clip(np.rint(np.asarray(rgba) * 255.0), 0, 255).astype(np.uint8)
    return Image.fromarray(a, "RGBA")


def to_rgb(rgb):
    a = np.clip(np.rint(np.asarray(rgb) * 255.0), 0, 255).astype(np.uint8)
    return Image.fromarray(a, "RGB")


def blur(arr, radius):
    """Separable Gaussian blur of a 2D float array (edges clamped)."""
    if radius <= 0:
        return arr.copy()
    r = int(math.ceil(radius * 3))
    k = dm.exp(-0.5 * np.square(np.arange(-r, r + 1) / radius))
    k /= k.sum()
    a = np.pad(arr, ((0, 0), (r, r)), mode="edge")
    a = sum(k[i] * a[:, i:i + arr.shape[1]] for i in range(2 * r + 1))
    a = np.pad(a, ((r, r), (0, 0)), mode="edge")
    return sum(k[i] * a[i:i + arr.shape[0], :] for i in range(2 * r + 1))


def dilate(arr, px):
    """Grey-scale dilation by a (2px+1) square."""
    img = Image.fromarray(np.clip(np.rint(arr * 255.0), 0, 255).astype(np.uint8), "L")
    out = img.filter(ImageFilter.MaxFilter(2 * px + 1))
    return np.asarray(out, dtype=np.float64) / 255.0


def over(top, bottom):
    """Porter-Duff 'over' of two float RGBA arrays (straight alpha)."""
    ta, ba = top[..., 3:4], bottom[..., 3:4]
    a = ta + ba * (1.0 - ta)
    rgb = np.where(a > 0, (top[..., :3] * ta + bottom[..., :3] * ba * (1.0 - ta)) /
                   np.maximum(a, 1e-9), top[..., :3])
    return np.concatenate([rgb, a], axis=-1)


def layer(rgb, alpha):
    """An RGBA float array of one colour (or colour array) and an alpha mask."""
    h, w = alpha.shape
    col = np.broadcast_to(np.asarray(rgb, dtype=np.float64), (h, w, 3))
    return np.concatenate([col, alpha[..., None]], axis=-1)


def radial(size, cx=None, cy=None):
    """Distance of each pixel centre from the centre, 1 at the edge (w/2)."""
    w, h = size
    cx = (w / 2.0) if cx is None else cx
    cy = (h / 2.0) if cy is None else cy
    y, x = np.mgrid[0:h, 0:w]
    return dm.hypot((x + 0.5 - cx) / (w / 2.0), (y + 0.5 - cy) / (h / 2.0))


def supersample(draw_fn, size, factor=4):
    """Renders draw_fn(w*f, h*f) -> RGBA image and shrinks it with a box
    filter: cheap antialiasing for shapes drawn with PIL."""
    w, h = size
    big = draw_fn(w * factor, h * factor)
    return big.resize((w, h), Image.BOX)


class Sheet:
    """A square power-of-two sheet filled by shelf packing, and its .data
    lines in the order the entries were added."""

    GAP = 2  # transparent pixels around every entry against filter bleed

    def __init__(self, min_side=64, max_side=1024, fill=(1.0, 1.0, 1.0)):
        self.entries = []  # (name, image or None, w, h, yoffset)
        self.aliases = []  # (name, target name)
        self.min_side, self.max_side = min_side, max_side
        self.fill = fill

    def add(self, name, img, yoffset=0, size=None):
        """img: RGBA image, or None with size (w, h) for an empty entry."""
        w, h = img.size if img is not None else size
        self.entries.append((name, img, w, h, yoffset))

    def alias(self, name, target):
        """A second line with the rectangle of an earlier entry."""
        self.aliases.append((name, target))

    def _pack(self, side):
        order = sorted(range(len(self.entries)),
                       key=lambda i: (-self.entries[i][3], -self.entries[i][2], i))
        pos, x, y, shelf = {}, 0, 0, 0
        g = self.GAP
        for i in order:
            _, _, w, h, _ = self.entries[i]
            if w > side or h > side:
                return None
            if x + w > side:
                x, y, shelf = 0, y + shelf + g, 0
            if y + h > side:
                return None
            pos[i] = (x, y)
            x += w + g
            shelf = max(shelf, h)
        return pos

    def build(self):
        """The sheet image and the text of its data file."""
        # A single entry filling its sheet needs no gap.
        if len(self.entries) == 1 and self.entries[0][2] == self.entries[0][3]:
            side = self.entries[0][2]
            assert side & (side - 1) == 0
            pos = {0: (0, 0)}
        else:
            side = self.min_side
            pos = self._pack(side)
            while pos is None:
                side *= 2
                assert side <= self.max_side, "sheet overflow"
                pos = self._pack(side)
        canvas = np.zeros((side, side, 4))
        canvas[..., :3] = self.fill
        sheet = to_image(canvas)
        rects = {}
        lines = []
        for i, (name, img, w, h, yoff) in enumerate(self.entries):
            x, y = pos[i]
            if img is not None:
                sheet.paste(img, (x, y))
            rects[name] = (x, y, w, h, yoff)
            lines.append(data_line(name, yoff, x, y, w, h))
        for name, target in self.aliases:
            x, y, w, h, yoff = rects[target]
            lines.append(data_line(name, yoff, x, y, w, h))
        return sheet, "".join(lines), rects


def data_line(name, yoff, x, y, w, h):
    """One line of the sprite data format; a blank name is written as the
    bare six numbers, which the loader reads as the name " "."""
    nums = "0 %d %d %d %d %d" % (yoff, x, y, w, h)
    if name == " ":
        return nums + "\n"
    assert all(9 <= ord(c) <= 126 for c in name) and 0 < len(name) <= 31, name
    return "%s [%s]\n" % (nums, name)


def write_sheet(out, name, sheet, ext=".png"):
    img, data, rects = sheet.build()
    save_png(img, out.bitmap(name + ext))
    with open(out.bitmap(name + ".data"), "w", encoding="ascii", newline="\n") as f:
        f.write(data)
    return img, rects


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def shrink(arr, factor):
    """Box-average an (h*f, w*f, ...) array down by factor."""
    h, w = arr.shape[0] // factor, arr.shape[1] // factor
    return arr.reshape(h, factor, w, factor, *arr.shape[2:]).mean(axis=(1, 3))


def grid(w, h, factor=4):
    """Pixel-centre coordinates at factor x resolution: x and y from -1 to 1
    across the sprite (y downwards), for shapes that get shrink()-ed."""
    ys, xs = np.mgrid[0:h * factor, 0:w * factor]
    x = (xs + 0.5) / (w * factor) * 2.0 - 1.0
    y = (ys + 0.5) / (h * factor) * 2.0 - 1.0
    return x, y


class Noise:
    """Seeded value noise in three dimensions, and its fractal sum."""

    def __init__(self, seed):
        rng = np.random.RandomState(seed)
        self.perm = np.concatenate([rng.permutation(256)] * 2)
        self.values = rng.random_sample(256)

    def _lattice(self, i, j, k):
        p = self.perm
        return self.values[p[p[p[i & 255] + (j & 255)] + (k & 255)]]

    def value(self, x, y, z):
        xi, yi, zi = np.floor(x), np.floor(y), np.floor(z)
        fx, fy, fz = x - xi, y - yi, z - zi
        xi, yi, zi = xi.astype(np.int64), yi.astype(np.int64), zi.astype(np.int64)
        u, v, w = (f * f * (3 - 2 * f) for f in (fx, fy, fz))
        out = 0.0
        for dx in (0, 1):
            for dy in (0, 1):
                for dz in (0, 1):
                    wgt = ((u if dx else 1 - u) * (v if dy else 1 - v) * (w if dz else 1 - w))
                    out = out + wgt * self._lattice(xi + dx, yi + dy, zi + dz)
        return out

    def fbm(self, x, y, z=0.0, octaves=5, gain=0.5, lacunarity=2.0):
        """Sum of octaves, normalised to about 0..1."""
        z = np.broadcast_to(z, np.shape(x)) if np.isscalar(z) else z
        total, amp, norm = 0.0, 1.0, 0.0
        for o in range(octaves):
            total = total + amp * self.value(x, y, z + o * 17.0)
            norm += amp
            amp *= gain
            x, y, z = x * lacunarity, y * lacunarity, z * lacunarity
        return total / norm
