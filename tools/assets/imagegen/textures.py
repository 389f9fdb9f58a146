"""The window icon, the two halves of the title logo and the planet maps."""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFont

import detmath as dm
from . import common
from .common import blur, dilate, layer, over


def ship_polygon(cx, cy, s, angle):
    """Outline of a small arrow-headed fighter, nose along angle (radians)."""
    pts = [(0, 1.0), (0.16, 0.35), (0.62, -0.35), (0.6, -0.6), (0.2, -0.42),
           (0.12, -0.62), (-0.12, -0.62), (-0.2, -0.42), (-0.6, -0.6),
           (-0.62, -0.35), (-0.16, 0.35)]
    ca, sa = dm.cos(angle), dm.sin(angle)
    return [(cx + s * (x * sa + y * ca), cy - s * (-x * ca + y * sa)) for x, y in pts]


def make_icon(out):
    n = 256
    rng = np.random.RandomState(7)
    r = common.radial((n, n), n * 0.35, n * 0.3)
    sky = np.zeros((n, n, 3))
    sky[...] = np.clip(1.0 - r[..., None] * 0.55, 0, 1) * np.array([0.10, 0.14, 0.34])
    img = common.to_rgb(sky)
    d = ImageDraw.Draw(img)
    for _ in range(28):
        x, y = rng.randint(0, n, 2)
        b = int(150 + rng.randint(0, 105))
        rad = rng.choice([2, 3, 4])
        d.ellipse([x - rad, y - rad, x + rad, y + rad], fill=(b, b, min(255, b + 30)))
    # Planet in the lower left, lit from the upper right.
    yy, xx = np.mgrid[0:n, 0:n]
    px, py, pr = -30.0, 300.0, 190.0
    dist = dm.hypot(xx - px, yy - py) / pr
    lit = np.clip(((xx - px) - (yy - py)) / (pr * 1.2) + 0.35, 0, 1)
    planet = np.stack([0.25 + 0.7 * lit, 0.1 + 0.4 * lit, 0.06 + 0.16 * lit], -1)
    base = np.asarray(img, dtype=np.float64) / 255.0
    rim = np.clip((1.0 - np.abs(dist - 1.0) * 25), 0, 1)[..., None] * np.array([1.0, 0.6, 0.3])
    base = np.where((dist < 1.0)[..., None], planet, np.clip(base + rim * 0.8, 0, 1))
    img = common.to_rgb(base)
    d = ImageDraw.Draw(img)
    ang = math.radians(50)
    # Engine flame behind the ship, then the ship.
    fx, fy = 150 - 70 * dm.cos(ang), 115 + 70 * dm.sin(ang)
    for rad, col in ((34, (255, 110, 20)), (22, (255, 190, 60)), (11, (255, 250, 210))):
        d.ellipse([fx - rad, fy - rad, fx + rad, fy + rad], fill=col)
    hull = ship_polygon(150, 115, 105, ang)
    d.polygon(hull, fill=(20, 28, 48))
    d.polygon(ship_polygon(150, 115, 92, ang), fill=(200, 220, 240))
    d.polygon(ship_polygon(150 + 8, 115 - 8, 40, ang), fill=(40, 170, 255))
    icon = img.resize((32, 32), Image.BOX)
    icon.save(out.path("icon.bmp"), format="BMP")


def make_title(out):
    """The logo fills 300 x 180 screen units, drawn from two 512 x 512
    textures side by side; it is painted at that shape and squeezed."""
    W, H = 2000, 1200
    font = ImageFont.truetype(common.FONTS + "DejaVuSans-BoldOblique.ttf", 560)
    mask_img = Image.new("L", (W, H), 0)
    d = ImageDraw.Draw(mask_img)
    text = "DRAV"
    tw = d.textlength(text, font=font)
    base_y = 800
    d.text(((W - tw) / 2 - 20, base_y), text, font=font, fill=255, anchor="ls")
    m = np.asarray(mask_img, dtype=np.float64) / 255.0
    rows = np.nonzero(m.max(axis=1))[0]
    top, bottom = rows[0], rows[-1]
    f = (np.arange(H) - top) / float(bottom - top)
    stops = [(0.0, (0.92, 0.97, 1.0)), (0.45, (0.45, 0.58, 0.78)), (0.52, (0.16, 0.22, 0.40)),
             (0.54, (0.95, 0.97, 1.0)), (0.75, (0.55, 0.75, 0.98)), (1.0, (0.25, 0.40, 0.80))]
    col = np.stack([np.interp(f, [s[0] for s in stops], [s[1][k] for s in stops])
                    for k in range(3)], -1)[:, None, :]
    # A bevel: light where the glyph edge faces up-left, shade down-right.
    soft = blur(m, 6)
    gy, gx = np.gradient(soft)
    bevel = np.clip((gx + gy) * -18.0, -0.35, 0.35)[..., None]
    fill = np.clip(np.broadcast_to(col, (H, W, 3)) + bevel * m[..., None], 0, 1)
    letters = layer(fill, m)
    edge = np.clip(dilate(m, 7) * 1.0, 0, 1)
    glow = np.clip(blur(dilate(m, 10), 26) * 0.9, 0, 1)

    # The orbit ring: an ellipse, its back half behind the letters.
    yy, xx = np.mgrid[0:H, 0:W]
    cx, cy, ax, ay, tilt = W / 2, 640, 960, 190, math.radians(-8)
    u = (xx - cx) * dm.cos(tilt) + (yy - cy) * dm.sin(tilt)
    v = -(xx - cx) * dm.sin(tilt) + (yy - cy) * dm.cos(tilt)
    e = dm.hypot(u / ax, v / ay)
    ring = np.clip(1.0 - np.abs(e - 1.0) * 60, 0, 1)
    ring_glow = blur(ring, 8) * 0.8
    front = (v > 0)
    ring_rgb = (0.55, 0.9, 1.0)
    back_ring = over(layer((1, 1, 1), ring * ~front), layer(ring_rgb, ring_glow * ~front))
    front_ring = over(layer((1, 1, 1), ring * front), layer(ring_rgb, ring_glow * front))
    # A flare where the ring passes in front, on the right.
    fx, fy = cx + ax * 0.72, cy + ay * 0.69
    flare_d = dm.hypot(xx - fx, yy - fy)
    flare = np.clip(dm.exp(-flare_d / 18.0) + dm.exp(-np.abs(yy - fy) / 3.0) *
                    dm.exp(-np.abs(xx - fx) / 140.0) + dm.exp(-np.abs(xx - fx) / 3.0) *
                    dm.exp(-np.abs(yy - fy) / 70.0), 0, 1)
    img = layer((0.3, 0.75, 1.0), glow)
    img = over(back_ring, img)
    img = over(layer((0.02, 0.05, 0.16), edge), img)
    img = over(letters, img)
    img = over(front_ring, img)
    img = over(layer((1.0, 1.0, 1.0), flare), img)
    logo = common.to_image(img).resize((1024, 512), Image.LANCZOS)
    common.save_png(logo.crop((0, 0, 512, 512)), out.bitmap("titleA.png"))
    common.save_png(logo.crop((512, 0, 1024, 512)), out.bitmap("titleB.png"))
    return logo




# --- planets --------------------------------------------------------------
# Equirectangular maps, wrapped round a sphere by the station screens. Each
# is dominated by the colour of the planet's dot on the galactic map:
# 0 and 5 yellow, 1 white, 2 and 4 red, 3 and 6 cyan.

PW, PH = 512, 256


def sphere_points():
    lon = (np.arange(PW) + 0.5) / PW * 2 * math.pi
    lat = math.pi / 2 - (np.arange(PH) + 0.5) / PH * math.pi
    lon, lat = np.meshgrid(lon, lat)
    return dm.cos(lat) * dm.cos(lon), dm.cos(lat) * dm.sin(lon), dm.sin(lat), lat


def ramp(t, stops):
    t = np.clip(t, 0, 1)
    return np.stack([np.interp(t, [s[0] for s in stops], [s[1][k] for s in stops])
                     for k in range(3)], -1)


def desert(x, y, z, lat):
    n = common.Noise(101)
    base = n.fbm(x * 2.5, y * 2.5, z * 2.5, octaves=6)
    dunes = 1 - np.abs(2 * n.fbm(x * 7 + 4, y * 7, z * 7, octaves=4) - 1)
    t = base * 0.8 + dunes * 0.2
    col = ramp(t, [(0.2, (0.62, 0.45, 0.12)), (0.45, (0.85, 0.72, 0.22)),
                   (0.65, (0.95, 0.86, 0.35)), (0.85, (1.0, 0.95, 0.6))])
    return col


def ice(x, y, z, lat):
    n = common.Noise(202)
    base = n.fbm(x * 3, y * 3, z * 3, octaves=6)
    cracks = np.abs(n.fbm(x * 6 + 9, y * 6, z * 6, octaves=4) - 0.5)
    col = ramp(base, [(0.25, (0.72, 0.8, 0.9)), (0.5, (0.9, 0.93, 0.97)), (0.8, (1, 1, 1))])
    crack = common.smoothstep(0.03, 0.0, cracks)[..., None]
    return col * (1 - crack * 0.45) + crack * 0.45 * np.array([0.45, 0.62, 0.8])


def rocky(x, y, z, lat):
    n = common.Noise(303)
    base = n.fbm(x * 2.2, y * 2.2, z * 2.2, octaves=6)
    col = ramp(base, [(0.25, (0.45, 0.15, 0.08)), (0.5, (0.72, 0.3, 0.16)),
                      (0.75, (0.88, 0.45, 0.28)), (0.9, (0.95, 0.6, 0.45))])
    # Craters: rings around random centres on the sphere.
    rng = np.random.RandomState(33)
    normal = dm.PolarNormal(rng)
    shade = np.zeros_like(base)
    for _ in range(40):
        c = normal.draw(3)
        c /= dm.norm(c)
        u = rng.random_sample()
        r = 0.03 + 0.12 * u * u
        d = np.sqrt(np.square(x - c[0]) + np.square(y - c[1]) + np.square(z - c[2])) / r
        shade += np.where(d < 1, -0.22 * (1 - np.square(d)), 0) + dm.exp(-np.square((d - 1) / 0.12)) * 0.18
    return np.clip(col * (1 + shade[..., None]), 0, 1)


def ocean(x, y, z, lat):
    n = common.Noise(404)
    h = n.fbm(x * 2, y * 2, z * 2, octaves=7)
    sea = ramp(h / 0.56, [(0.0, (0.02, 0.25, 0.55)), (0.8, (0.05, 0.5, 0.8)), (1.0, (0.15, 0.75, 0.9))])
    land = ramp((h - 0.56) / 0.3, [(0.0, (0.75, 0.72, 0.45)), (0.2, (0.2, 0.55, 0.2)),
                                   (0.7, (0.35, 0.45, 0.2)), (1.0, (0.5, 0.4, 0.3))])
    col = np.where((h > 0.56)[..., None], land, sea)
    polar = common.smoothstep(0.9, 0.97, np.abs(dm.sin(lat)) + (h - 0.5) * 0.2)[..., None]
    col = col * (1 - polar) + polar * np.array([0.92, 0.96, 1.0])
    clouds = common.smoothstep(0.6, 0.8, n.fbm(x * 3 + 20, y * 5, z * 3, octaves=5))[..., None]
    return col * (1 - clouds * 0.7) + clouds * 0.7 * np.array([0.9, 0.97, 1.0])


def lava(x, y, z, lat):
    n = common.Noise(505)
    base = n.fbm(x * 2.5, y * 2.5, z * 2.5, octaves=6)
    rock = ramp(base, [(0.3, (0.28, 0.08, 0.05)), (0.7, (0.5, 0.16, 0.1))])
    flow = np.abs(n.fbm(x * 4 + 5, y * 4, z * 4, octaves=5) - 0.5)
    hot = common.smoothstep(0.09, 0.0, flow)[..., None]
    glow = ramp(1 - flow / 0.09, [(0, (0.9, 0.25, 0.05)), (1, (1.0, 0.75, 0.3))])
    return np.clip(rock * (1 - hot) + glow * hot, 0, 1)


def banded(seed, stops, turbulence):
    def paint(x, y, z, lat):
        n = common.Noise(seed)
        warp = n.fbm(x * 3, y * 3, z * 3, octaves=5)
        b = dm.sin(lat * 9 + warp * turbulence) * 0.5 + 0.5
        fine = n.fbm(x * 1.5 + 3, y * 1.5, z * 18, octaves=3)
        col = ramp(b * 0.75 + fine * 0.25, stops)
        # A storm oval in the southern belt.
        lon = dm.atan2(y, x)
        d = dm.hypot((lon - 1.2) / 0.32, (lat + 0.45) / 0.12)
        storm = dm.exp(-np.square(d))[..., None]
        return col * (1 - storm * 0.6) + storm * 0.6 * np.asarray(stops[0][1])
    return paint


PLANETS = [
    desert,
    ice,
    rocky,
    ocean,
    lava,
    banded(606, [(0.0, (0.78, 0.55, 0.12)), (0.4, (0.93, 0.8, 0.25)),
                 (0.7, (1.0, 0.93, 0.5)), (1.0, (0.98, 0.88, 0.35))], 2.5),
    banded(707, [(0.0, (0.05, 0.4, 0.6)), (0.4, (0.15, 0.65, 0.85)),
                 (0.7, (0.5, 0.88, 0.98)), (1.0, (0.25, 0.75, 0.9))], 3.0),
]


def make_planets(out):
    x, y, z, lat = sphere_points()
    for i, paint in enumerate(PLANETS):
        common.save_png(common.to_rgb(paint(x, y, z, lat)), out.bitmap("planet%d.png" % i))


def generate(out):
    make_icon(out)
    make_title(out)
    make_planets(out)
