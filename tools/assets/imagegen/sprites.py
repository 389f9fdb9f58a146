"""Sprite sheets: the battle's bullets and effects, the menu icons, the
menu board, the heads-up display parts and the nebula.

A sprite's size in pixels is its size in play units at the scale its
particle type draws it, and for the bullets it also sets the collision
radius (half width times the type's factor), so each is sized for its role:
  BallOfFire     8 px, drawn at 0.12 (1 unit), radius 0.5 x 4 = 2
  BallOfIce,
  BallOfPoison  32 px, drawn at 0.2 (6.4 units), radius 0.05 x 16 = 0.8
  WingPhaser1   16 x 48, drawn at 0.2 (3.2 x 9.6), radius 0.4
  PlasmaBullet  32 px, drawn at 0.12 (3.8 units), radius 0.8
  FlankBurst    64 x 128, drawn growing from 0.02 to 0.3, radius = size x 64
  Shield        64 px, drawn at ship radius / 20: a bubble 1.6 ship radii wide
  SmokePuff1   128 px, drawn growing from 0.025 to 0.06 (3 to 8 units)
  FireSpark     16 px, drawn at 0.2 (3.2 units)
  Spark1         4 px, drawn at 1"""
import math

import numpy as np
from PIL import Image, ImageDraw

import detmath as dm
from . import common
from .common import Sheet, Noise, blur, dilate, grid, layer, over, shrink, smoothstep

SS = 4


def rgba(rgb, alpha):
    """Shrunk RGBA image from full-resolution colour and alpha fields."""
    h, w = alpha.shape
    col = np.broadcast_to(np.asarray(rgb, dtype=np.float64), (h, w, 3))
    # Average colour weighted by alpha, so edges keep their hue.
    a = shrink(alpha, SS)
    c = shrink(col * alpha[..., None], SS) / np.maximum(a[..., None], 1e-6)
    plain = shrink(col, SS)
    c = np.where(a[..., None] > 1e-6, c, plain)
    return common.to_image(np.concatenate([c, a[..., None]], axis=-1))


def mix(a, b, t):
    t = np.asarray(t)[..., None]
    return np.asarray(a) * (1 - t) + np.asarray(b) * t


# --- battle sprites -------------------------------------------------------

def shield():
    x, y = grid(64, 64)
    d = dm.hypot(x, y)
    rim = smoothstep(0.5, 0.94, d)
    alpha = (0.10 + 0.8 * np.square(rim)) * (1 - smoothstep(0.94, 1.0, d))
    hl = dm.exp(-(np.square(x + 0.38) + np.square(y + 0.42)) / 0.03) * 0.8
    alpha = np.clip(alpha + hl * (d < 0.95), 0, 1)
    col = mix((0.35, 0.75, 1.0), (0.9, 1.0, 1.0), np.clip(rim + hl, 0, 1))
    return rgba(col, alpha)


def smoke_puff():
    x, y = grid(128, 128, 2)
    n = Noise(11).fbm(x * 3 + 5, y * 3 + 5, 0.5, octaves=5)
    d = dm.hypot(x, y) * (0.85 + 0.35 * n)
    alpha = (1 - smoothstep(0.25, 0.95, d)) * (0.35 + 0.65 * n)
    shade = np.clip(0.8 - 0.25 * (x + y) * 0.5 + 0.2 * n, 0, 1)
    col = np.stack([shade * 0.95, shade * 0.95, shade], -1)
    h, w = alpha.shape
    a = shrink(alpha, 2)
    c = shrink(col * alpha[..., None], 2) / np.maximum(a[..., None], 1e-6)
    c = np.where(a[..., None] > 1e-6, c, 0.8)
    return common.to_image(np.concatenate([c, a[..., None]], -1))


def glow_dot(size, core, edge, sharp=5.0):
    x, y = grid(size, size)
    d2 = x * x + y * y
    alpha = dm.exp(-d2 * sharp) * (1 - smoothstep(0.85, 1.0, np.sqrt(d2)))
    col = mix(edge, core, dm.exp(-d2 * sharp * 2.5))
    return rgba(col, np.clip(alpha * 1.1, 0, 1))


def star_spark(size):
    x, y = grid(size, size)
    d2 = x * x + y * y
    rays = np.maximum(dm.exp(-np.abs(x) * 14) * dm.exp(-np.abs(y) * 2.2),
                      dm.exp(-np.abs(y) * 14) * dm.exp(-np.abs(x) * 2.2))
    alpha = np.clip(dm.exp(-d2 * 9) + rays, 0, 1) * (1 - smoothstep(0.9, 1.0, np.sqrt(d2)))
    col = mix((1.0, 0.75, 0.15), (1.0, 1.0, 0.85), dm.exp(-d2 * 12))
    return rgba(col, alpha)


def ember(size):
    x, y = grid(size, size)
    u, v = (x + y) * 0.7071, (x - y) * 0.7071
    d2 = np.square(u / 0.55) + np.square(v / 0.3)
    alpha = dm.exp(-d2 * 2.2) * (1 - smoothstep(0.9, 1.0, dm.hypot(x, y)))
    col = mix((0.9, 0.18, 0.05), (1.0, 0.95, 0.7), dm.exp(-d2 * 6))
    return rgba(col, np.clip(alpha * 1.2, 0, 1))


def flank_burst(direction):
    """A crescent shock wave bulging towards its direction of flight."""
    w, h = 64, 128
    ys, xs = np.mgrid[0:h * SS, 0:w * SS]
    px, py = (xs + 0.5) / SS, (ys + 0.5) / SS
    # Distance behind the leading side, 0 there and 1 at the trailing side.
    if direction < 0:
        cx, behind = w * 1.25, px / w
    else:
        cx, behind = -w * 0.25, 1 - px / w
    cy, radius = h / 2.0, w * 1.05
    dist = dm.hypot(px - cx, py - cy)
    front = dist - radius  # 0 on the leading edge, negative behind it
    band = dm.exp(-np.square(front / 4.5))
    wake = np.where(front < 0, dm.exp(front / 16.0), 0) * 0.55
    wake *= 1 - smoothstep(0.45, 0.95, behind)
    ends = 1 - smoothstep(0.55, 0.98, np.abs(py - cy) / (h / 2.0))
    alpha = np.clip((band + wake) * ends, 0, 1)
    col = mix((0.45, 0.35, 1.0), (0.92, 0.95, 1.0), np.square(band))
    return rgba(col, alpha)


def ice_ball():
    x, y = grid(32, 32)
    d = dm.hypot(x, y)
    ang = dm.atan2(y, x)
    facets = 0.5 + 0.5 * dm.cos(ang * 6) * dm.cos(d * 9)
    alpha = (1 - smoothstep(0.62, 0.98, d)) * (0.75 + 0.25 * facets)
    col = mix((0.35, 0.7, 1.0), (0.95, 1.0, 1.0), np.clip(dm.exp(-d * d * 7) + 0.3 * facets * (d < 0.6), 0, 1))
    return rgba(col, np.clip(alpha + dm.exp(-d * d * 3) * 0.3, 0, 1))


def poison_ball():
    x, y = grid(32, 32)
    n = Noise(5).fbm(x * 4 + 3, y * 4 + 1, 2.0, octaves=3)
    d = dm.hypot(x, y) * (0.9 + 0.2 * n)
    alpha = 1 - smoothstep(0.55, 0.95, d)
    bubbles = smoothstep(0.55, 0.7, n)
    col = mix(mix((0.15, 0.55, 0.05), (0.65, 1.0, 0.25), dm.exp(-d * d * 4)), (0.05, 0.3, 0.02), bubbles * 0.6)
    glow = dm.exp(-d * d * 2.5) * 0.35
    return rgba(col, np.clip(alpha + glow, 0, 1))


def phaser_bolt():
    x, y = grid(16, 48)
    body = dm.exp(-np.square(x / 0.38)) * (1 - smoothstep(0.55, 1.0, np.abs(y)))
    core = dm.exp(-np.square(x / 0.16)) * (1 - smoothstep(0.4, 0.9, np.abs(y)))
    alpha = np.clip(body * 0.75 + core, 0, 1)
    return rgba((1.0, 1.0, 1.0), alpha)


def plasma_ring():
    x, y = grid(32, 32)
    d = dm.hypot(x, y)
    ang = dm.atan2(y, x)
    swirl = 0.5 + 0.5 * dm.cos(ang * 3 + d * 7)
    ring = dm.exp(-np.square((d - 0.55) / 0.16))
    alpha = np.clip(ring * (0.45 + 0.55 * swirl) + dm.exp(-d * d * 10) * 0.9, 0, 1) * (1 - smoothstep(0.9, 1.0, d))
    col = mix((0.95, 0.2, 0.75), (1.0, 0.85, 1.0), np.clip(dm.exp(-d * d * 8) + swirl * ring * 0.4, 0, 1))
    return rgba(col, alpha)


def plasma_cross():
    x, y = grid(32, 32)
    d = dm.hypot(x, y)
    u, v = (x + y) * 0.7071, (x - y) * 0.7071
    spikes = np.maximum(dm.exp(-np.abs(u) * 10) * dm.exp(-np.abs(v) * 2.4),
                        dm.exp(-np.abs(v) * 10) * dm.exp(-np.abs(u) * 2.4))
    alpha = np.clip(spikes + dm.exp(-d * d * 14), 0, 1) * (1 - smoothstep(0.88, 1.0, d))
    col = mix((0.65, 0.35, 1.0), (1.0, 0.95, 1.0), dm.exp(-d * d * 6))
    return rgba(col, alpha)


def fire_ball():
    return glow_dot(8, (1.0, 1.0, 0.8), (1.0, 0.45, 0.05), sharp=1.6)


def make_ammo(out):
    s = Sheet(min_side=256)
    s.add("Shield", shield())
    s.add("SmokePuff1", smoke_puff())
    s.add("Spark1", glow_dot(4, (1, 1, 1), (1, 0.85, 0.3), sharp=1.8))
    s.add("FireSpark1", glow_dot(16, (1.0, 0.95, 0.6), (1.0, 0.45, 0.05), sharp=3.5))
    s.add("FireSpark2", star_spark(16))
    s.add("FireSpark3", ember(16))
    s.add("FlankBurstLeft", flank_burst(-1))
    s.add("FlankBurstRight", flank_burst(+1))
    s.add("BallOfIce", ice_ball())
    s.add("BallOfPoison", poison_ball())
    s.add("WingPhaser1", phaser_bolt())
    s.add("PlasmaBullet1", plasma_ring())
    s.add("PlasmaBullet2", plasma_cross())
    s.add("BallOfFire", fire_ball())
    return common.write_sheet(out, "ammo", s)


# --- menu icons -----------------------------------------------------------

def drawn(w, h, paint, factor=8):
    """An RGBA sprite painted with PIL at factor x size, then shrunk."""
    big = Image.new("RGBA", (w * factor, h * factor), (255, 255, 255, 0))
    paint(ImageDraw.Draw(big), factor)
    return big.resize((w, h), Image.BOX)


def effects(img, glow_rgb=None, glow=0.0, edge_rgb=(0.02, 0.04, 0.1), edge=0):
    """Adds a dark rim and an outer glow under a painted sprite."""
    a = np.asarray(img, dtype=np.float64) / 255.0
    m = a[..., 3]
    base = a
    if edge:
        base = over(base, layer(edge_rgb, np.clip(blur(dilate(m, edge), 0.6), 0, 1)))
    if glow:
        base = over(base, layer(glow_rgb, np.clip(blur(dilate(m, 1), glow) * 0.8, 0, 1)))
    return common.to_image(base)


# The arrow's tip in its 48-pixel sprite, left and above it room for the
# rim and the glow.
POINTER_TIP = (3, 3)


def pointer():
    pts = [POINTER_TIP, (3, 37), (12, 29), (18, 43), (25, 40), (19, 26.5), (31, 26.5)]

    def paint(d, f):
        d.polygon([(x * f, y * f) for x, y in pts], fill=(235, 250, 255, 255))
        inner = [(x * f * 0.8 + 3.6 * f * 0.5, y * f * 0.8 + 3.6 * f * 0.5) for x, y in pts[:3] + pts[-1:]]
        d.polygon(inner, fill=(120, 210, 255, 255))
    img = drawn(48, 48, paint)
    return effects(img, (0.3, 0.8, 1.0), 2.0, edge=1)


def exit_icon(on):
    def paint(d, f):
        r = 8 * f
        ring = (255, 70, 50, 255) if on else (120, 60, 60, 255)
        d.ellipse([0, 0, r - 1, r - 1], fill=ring)
        d.ellipse([f, f, r - f - 1, r - f - 1], fill=(170, 20, 10, 255) if on else (60, 35, 35, 255))
        cross = (255, 255, 255, 255) if on else (170, 160, 160, 255)
        d.line([(2.3 * f, 2.3 * f), (5.7 * f, 5.7 * f)], fill=cross, width=int(1.3 * f))
        d.line([(5.7 * f, 2.3 * f), (2.3 * f, 5.7 * f)], fill=cross, width=int(1.3 * f))
    return drawn(8, 8, paint)


def check_box(ticked):
    def paint(d, f):
        d.rounded_rectangle([5 * f, 9 * f, 39 * f, 43 * f], radius=6 * f,
                            fill=(10, 25, 50, 200), outline=(110, 200, 255, 255), width=3 * f)
        if ticked:
            tick = [(10, 26), (20, 36), (44, 6)]
            d.line([(x * f, y * f) for x, y in tick], fill=(90, 255, 110, 255), width=6 * f,
                   joint="curve")
    img = drawn(48, 48, paint)
    return effects(img, (0.3, 1.0, 0.4) if ticked else (0.3, 0.7, 1.0), 1.5 if ticked else 1.0)


def slider():
    """The track, drawn at 1.6 x 0.4: painted at its screen shape (160 x 10
    units) and squeezed into 100 x 24 pixels."""
    f = 4
    big = Image.new("RGBA", (160 * f, 10 * f), (255, 255, 255, 0))
    d = ImageDraw.Draw(big)
    d.rounded_rectangle([2 * f, 2 * f, 158 * f, 8 * f], radius=3 * f, fill=(15, 35, 70, 230),
                        outline=(110, 200, 255, 255), width=f)
    for i in range(8):
        x = (12 + i * 136 / 7.0) * f
        d.line([(x, 3.5 * f), (x, 6.5 * f)], fill=(160, 220, 255, 200), width=f)
    return big.resize((100, 24), Image.LANCZOS)


def knob():
    """The slider knob, drawn at 0.8: a pill with arrows to both sides."""
    def paint(d, f):
        d.rounded_rectangle([3 * f, 1 * f, 21 * f, 31 * f], radius=7 * f, fill=(230, 240, 255, 255),
                            outline=(40, 90, 160, 255), width=2 * f)
        d.polygon([(6 * f, 16 * f), (11 * f, 10 * f), (11 * f, 22 * f)], fill=(30, 110, 220, 255))
        d.polygon([(18 * f, 16 * f), (13 * f, 10 * f), (13 * f, 22 * f)], fill=(30, 110, 220, 255))
    return drawn(24, 32, paint)


def make_menu_icons(out):
    s = Sheet(min_side=128)
    # Drawn from the pointer's position down: the tip's row at that height.
    s.add("Pointer", pointer(), yoffset=48 - POINTER_TIP[1])
    s.add("ExitOn", exit_icon(True))
    s.add("ExitOff", exit_icon(False))
    s.add("Checkmark", check_box(True))
    s.add("CheckmarkOff", check_box(False))
    s.add("Slider", slider())
    s.add("DoubleArrow", knob())
    return common.write_sheet(out, "menuIcons", s)


# --- boards ---------------------------------------------------------------

def panel(w_units, h_units, ppu, radius, header=None, footer=None, accent=(0.3, 0.75, 1.0)):
    """A translucent rounded panel with a glowing frame, as a float RGBA
    array of w_units x h_units at ppu pixels per unit."""
    W, H = int(w_units * ppu), int(h_units * ppu)
    ys, xs = np.mgrid[0:H, 0:W]
    u, v = (xs + 0.5) / ppu, (ys + 0.5) / ppu
    # Signed distance to the rounded rectangle inset by 3 units.
    inset = 3.0
    qx = np.abs(u - w_units / 2) - (w_units / 2 - inset - radius)
    qy = np.abs(v - h_units / 2) - (h_units / 2 - inset - radius)
    sd = dm.hypot(np.maximum(qx, 0), np.maximum(qy, 0)) + np.minimum(np.maximum(qx, qy), 0) - radius
    inside = 1 - smoothstep(-0.7, 0.7, sd)
    t = v / h_units
    fill = mix((0.06, 0.11, 0.25), (0.02, 0.04, 0.11), t)
    n = Noise(3).fbm(u / 40.0, v / 40.0, 0.0, octaves=3)
    fill = fill + (n[..., None] - 0.5) * 0.05
    img = layer(np.clip(fill, 0, 1), inside * 0.86)
    frame = dm.exp(-np.square(sd / 1.6))
    inner_glow = np.where(sd < 0, dm.exp(sd / 7.0), 0) * 0.35
    lines = np.zeros_like(sd)
    for at in [y for y in (header, footer) if y is not None]:
        fade = 1 - smoothstep(0.3, 0.48, np.abs(u / w_units - 0.5))
        lines = np.maximum(lines, dm.exp(-np.square((v - at) / 0.9)) * fade * 0.8)
    img = over(layer(accent, np.clip(inner_glow * inside, 0, 1)), img)
    img = over(layer(mix(accent, (1, 1, 1), 0.2 + 0 * lines), np.clip(lines * inside, 0, 1)), img)
    img = over(layer(mix(accent, (0.9, 1, 1), 0.5), np.clip(frame, 0, 1)), img)
    return img


def make_menu_board(out):
    """Drawn at 3.125 x 2 from (100, 50): 800 x 512 units up to y 562. Its
    header line sits under the menu title (y 527), its footer line over the
    help line (y 57)."""
    arr = panel(800, 512, 2, 22, header=562 - 520, footer=562 - 86)
    img = common.to_image(arr).resize((256, 256), Image.BOX)
    s = Sheet()
    s.add("MenuBoard", img)
    return common.write_sheet(out, "menuBoard", s)


def make_board(out):
    """Parts of the heads-up display frame."""
    s = Sheet(min_side=256)
    s.add("Board", common.to_image(panel(160, 40, 1, 8)))
    s.add("Gauge", common.to_image(panel(104, 22, 1, 6, accent=(1.0, 0.7, 0.2))))
    s.add("Counter", common.to_image(panel(64, 64, 1, 10)))
    return common.write_sheet(out, "board", s)


def make_nebula(out):
    """A white cloud for tinting, fading out well inside its square."""
    n = 128
    x, y = grid(n, n, 2)
    noise = Noise(23)
    warp = noise.fbm(x * 2 + 7, y * 2 + 3, 1.0, octaves=3)
    cloud = noise.fbm(x * 1.6 + warp * 1.2, y * 1.6 - warp * 1.2, 4.0, octaves=4, gain=0.45)
    d = dm.hypot(x, y) * (0.8 + 0.4 * warp)
    alpha = (1 - smoothstep(0.1, 0.95, d)) * (0.3 + 0.9 * smoothstep(0.3, 0.7, cloud))
    alpha = np.clip(alpha, 0, 1) * (1 - smoothstep(0.9, 1.0, dm.hypot(x, y)))
    a = shrink(alpha, 2)
    img = common.to_image(np.concatenate([np.ones(a.shape + (3,)), a[..., None]], -1))
    s = Sheet()
    s.add("Nebula", img)
    return common.write_sheet(out, "nebula", s)


def generate(out):
    make_ammo(out)
    make_menu_icons(out)
    make_menu_board(out)
    make_board(out)
    make_nebula(out)
