"""The game's models ("models/*.model").

Play units: the field is about 126 wide; the ship's x extent sets its
radius (half of it), an enemy's radius is its x extent / 1.8. Ships face +y,
enemies face -y (their nose is local -y), and all are seen from +z.
Icons are drawn at the goods table's icon scale, about 30 screen units wide.
The two menu models are drawn unscaled in screen units, about 140 wide.
"""
import math
import os

import numpy as np

import detmath as dm
from . import common
from .mesh import (Mesh, box, ellipsoid, lathe, cylinder, cone, prism, plate, beam, rotation, drawn_at,
                   product)

# palette
STEEL = (0.72, 0.76, 0.82)
DARK = (0.22, 0.24, 0.28)
GLASS = (0.15, 0.55, 0.85)
HERO_BLUE = (0.15, 0.35, 0.85)
RED = (0.85, 0.12, 0.1)
ORANGE = (1.0, 0.55, 0.1)
FLAME = (1.0, 0.75, 0.2)
GOLD = (0.95, 0.78, 0.2)
WHITE = (0.92, 0.92, 0.95)
BLACK = (0.05, 0.05, 0.06)
# the fleets' colours, each worn by both ships of its side
EMPIRE_HULL = (0.2, 0.18, 0.26)
EMPIRE_WING = (0.35, 0.1, 0.45)
REBEL_GREEN = (0.35, 0.55, 0.2)
REBEL_BROWN = (0.55, 0.35, 0.2)


def mirror_pair(part, x):
    """The part at +x and its mirror image at -x."""
    m = Mesh()
    m.add(part, None, (x, 0, 0))
    m.add(part, np.diag([-1.0, 1.0, 1.0]), (-x, 0, 0))
    return m


# ---- the player's ship and its rocket ---------------------------------------

def hero():
    m = Mesh()
    m.add(lathe([(0.0, 5.2), (0.45, 4.4), (0.85, 3.0), (1.1, 1.0), (1.15, -1.5),
                 (1.0, -3.6), (0.75, -4.4)], STEEL, slices=14, squash=(1.0, 0.75)))
    m.add(ellipsoid((0.55, 1.4, 0.55), GLASS, (0, 1.4, 0.55)))
    # wings and their stripes: flat, a stripe on either face
    m.add(mirror_pair(plate([(0.9, 1.2), (4.3, -2.4), (4.3, -3.6), (0.9, -3.0)], HERO_BLUE), 0.0))
    for z in (0.17, -0.17):
        m.add(mirror_pair(plate([(1.6, 0.2), (3.4, -1.6), (3.4, -2.1), (1.6, -0.6)], RED, z), 0.0))
    pod = Mesh()
    pod.add(cylinder(0.32, 2.6, STEEL, center=(0, -2.5, 0), caps=(False, True)))
    pod.add(cone(0.32, 1.0, RED, center=(0, -0.7, 0), base=False))
    m.add(mirror_pair(pod, 4.55))
    engine = Mesh()
    engine.add(cylinder(0.55, 2.2, DARK, center=(0, -3.6, 0)))
    engine.add(cylinder(0.42, 0.3, FLAME, center=(0, -4.8, 0), caps=(False, True)))
    m.add(mirror_pair(engine, 1.35))
    m.add(prism([(0, -1.0), (0, -4.2), (1.6, -4.4), (1.5, -3.2)], 0.22, HERO_BLUE, DARK),
          rotation((0, 1, 0), -90), (0, 0, 0.5))
    return m


def hero_stinger():
    m = Mesh()
    m.add(cone(0.32, 0.9, WHITE, center=(0, 1.25, 0), slices=8, base=False))
    m.add(cylinder(0.32, 2.0, WHITE, center=(0, 0, 0), slices=8, caps=(False, True)))
    fin = plate([(0.2, -0.4), (0.7, -1.1), (0.7, -1.3), (0.2, -1.0)], WHITE)
    for a in (0, 90):
        m.add(fin, rotation((0, 1, 0), a))
        m.add(fin, product(rotation((0, 1, 0), a), np.diag([-1.0, 1.0, 1.0])))
    return m


def explosion_piece():
    # an irregular shard; tinted by code
    pts = [(0.0, 0.9, 0.1), (-0.6, -0.3, 0.3), (0.7, -0.4, 0.2), (0.1, -0.1, -0.6)]
    m = Mesh()
    for a, b, c in ((0, 1, 2), (0, 2, 3), (0, 3, 1), (1, 3, 2)):
        m.flat([pts[a], pts[b], pts[c]], WHITE, facing=np.mean([pts[a], pts[b], pts[c]], axis=0)
               - np.mean(pts, axis=0))
    return m


def trail_puff():
    # a small octahedron; tinted by code
    m = Mesh()
    r = 0.45
    tips = [(r, 0, 0), (0, r, 0), (-r, 0, 0), (0, -r, 0)]
    for i in range(4):
        a, b = tips[i], tips[(i + 1) % 4]
        for z in (r, -r):
            tri = [a, b, (0, 0, z)]
            m.flat(tri, WHITE, facing=np.mean(tri, axis=0))
    return m


# ---- pickups ----------------------------------------------------------------

def energy_blob():
    m = Mesh()
    m.add(ellipsoid((1.7, 1.7, 1.7), (0.2, 0.95, 0.35), slices=8, stacks=6))
    # the six lumps stand half out of the ball, their inner halves left
    # out; the bright core is a lens on its front
    for i in range(6):
        a = math.radians(60 * i)
        c = np.array([1.6 * dm.cos(a), 1.6 * dm.sin(a), 0.5 if i % 2 == 0 else -0.5])
        m.add(ellipsoid((0.75, 0.75, 0.75), (0.55, 1.0, 0.3), c, slices=6, stacks=4, pole=c, upto=120))
    m.add(ellipsoid((0.6, 0.6, 0.6), (0.9, 1.0, 0.8), (0, 0, 1.5), slices=8, stacks=2, pole=(0, 0, 1)))
    return m


def shield_boost():
    outline = [(0, -2.6), (1.6, -1.5), (2.3, 0.3), (2.4, 2.1), (0, 2.6), (-2.4, 2.1), (-2.3, 0.3), (-1.6, -1.5)]
    m = Mesh()
    m.add(prism(outline, 0.6, GOLD))
    inner = [(x * 0.78, y * 0.78 + 0.05) for x, y in outline]
    m.add(prism(inner, 0.9, (0.2, 0.45, 1.0)))
    m.add(prism([(-0.3, -1.2), (0.3, -1.2), (0.3, 1.6), (-0.3, 1.6)], 1.1, WHITE))
    m.add(prism([(-1.3, 0.4), (1.3, 0.4), (1.3, 1.0), (-1.3, 1.0)], 1.1, WHITE))
    return m


def armor_pierce():
    # a microchip: board, die and gold pins; the pins are flat
    m = Mesh()
    m.add(box((3.6, 3.6, 0.6), (0.1, 0.45, 0.2)))
    m.add(box((1.8, 1.8, 0.5), (0.75, 0.78, 0.82), (0, 0, 0.5), hidden=("-z",)))
    m.add(box((0.9, 0.9, 0.3), (0.2, 0.9, 1.0), (0, 0, 0.85), hidden=("-z",)))
    for i in range(5):
        y = -1.4 + 0.7 * i
        for side in (-1, 1):
            x0 = side * 1.8
            x1 = side * 2.65
            m.add(plate([(x0, y - 0.15), (x1, y - 0.15), (x1, y + 0.15), (x0, y + 0.15)], GOLD))
            m.add(plate([(y - 0.15, x0), (y + 0.15, x0), (y + 0.15, x1), (y - 0.15, x1)], GOLD))
    return m


def weapon_upgrade():
    # the space grenade: a ribbed shell with a band and a firing pin
    m = Mesh()
    m.add(ellipsoid((2.0, 2.2, 2.0), (0.35, 0.45, 0.2), slices=16, stacks=4,
                    bump=lambda th, ph: 1.0 + 0.06 * dm.cos(8 * th) * dm.sin(ph)))
    m.add(cylinder(2.15, 0.6, RED, slices=16, least=16, caps=(False, False)))   # as round as the ribs
    m.add(cylinder(0.5, 0.8, STEEL, center=(0, 2.4, 0), slices=10, caps=(True, False)))
    m.add(plate([(0.3, 2.4), (1.6, 2.9), (1.8, 2.4), (0.5, 2.0)], STEEL))
    m.add(ellipsoid((0.35, 0.35, 0.35), FLAME, (0, 2.9, 0), slices=8, stacks=6))
    return m


def super_bonus():
    # the alien artifact: a faceted crystal in a ring (outside wall and two
    # slanted faces that meet inside)
    m = Mesh()
    crystal = lathe([(0.0, 2.6), (1.3, 0.4), (1.1, -0.6), (0.0, -2.6)], (0.85, 0.2, 0.9), slices=6)
    m.add(_faceted(crystal))
    ring = Mesh()
    n = 10
    for i in range(n):
        a0, a1 = 2 * math.pi * i / n, 2 * math.pi * (i + 1) / n
        for r0, r1, z0, z1 in ((2.6, 3.0, 0.0, 0.2), (3.0, 3.0, 0.2, -0.2), (3.0, 2.6, -0.2, 0.0)):
            quad = [(r0 * dm.cos(a0), r0 * dm.sin(a0), z0), (r0 * dm.cos(a1), r0 * dm.sin(a1), z0),
                    (r1 * dm.cos(a1), r1 * dm.sin(a1), z1), (r1 * dm.cos(a0), r1 * dm.sin(a0), z1)]
            mid = np.mean(quad, axis=0)
            centre = np.array([2.75 * dm.cos((a0 + a1) / 2), 2.75 * dm.sin((a0 + a1) / 2), 0])
            ring.flat(quad, GOLD, facing=mid - centre)
    m.add(ring, rotation((1, 0, 0), 70))
    return m


def _faceted(smooth):
    """The same surface with flat faces (a cut stone)."""
    m = Mesh()
    c = np.mean(smooth.verts, axis=0)
    for idx, _, col in smooth.faces:
        pts = [smooth.verts[i] for i in idx]
        m.flat(pts, smooth.colors[col], facing=np.mean(pts, axis=0) - c)
    return m


def bonus1():
    # jewelry: a cut gem on a gold setting; the gem's top lies under its
    # table, its girdle under the setting
    m = Mesh()
    gem = lathe([(0.9, 1.3), (2.3, 0.45), (0.0, -2.0)], (0.3, 0.9, 1.0), slices=8, caps=(False, True))
    m.add(_faceted(gem))
    m.add(_faceted(lathe([(0.0, 1.45), (0.9, 1.3)], (0.7, 1.0, 1.0), slices=8, caps=(False, False))))
    m.add(cylinder(2.4, 0.25, GOLD, center=(0, 0.45, 0), slices=8, caps=(False, False)))
    return m


def pumpkin():
    m = Mesh()
    m.add(ellipsoid((3.3, 2.5, 3.3), (1.0, 0.5, 0.05), slices=16, stacks=6,
                    bump=lambda th, ph: 1.0 - 0.07 * (0.5 + 0.5 * dm.cos(8 * th)) * dm.sin(ph)))
    m.add(cylinder(0.35, 1.4, (0.35, 0.55, 0.15), center=(0, 2.7, 0), slices=8, caps=(True, False)))
    m.add(plate([(0, 0), (1.4, 0.5), (1.8, 1.2), (0.6, 0.7)], (0.2, 0.6, 0.15)),
          rotation((1, 0, 0), -70), (0.2, 2.6, 0))
    return m


# ---- weapons (icons, about 30 units at their icon scale) -----------------

def stinger():
    m = Mesh()
    body = Mesh()
    body.add(cone(2.4, 6.0, RED, center=(0, 10.0, 0), slices=14))
    body.add(cylinder(2.4, 14.0, WHITE, center=(0, 0, 0), slices=14))
    body.add(cylinder(2.5, 1.2, RED, center=(0, 4.0, 0), slices=14))
    body.add(cylinder(1.6, 1.6, DARK, center=(0, -7.6, 0), slices=12))
    fin = prism([(2.2, -2.5), (5.0, -6.5), (5.0, -8.0), (2.2, -7.0)], 0.5, DARK)
    for a in (0, 120, 240):
        body.add(fin, rotation((0, 1, 0), a))
    m.add(body, rotation((0, 0, 1), -90))
    return m


def flank_burster():
    # the wave emitter: a core with two horns opening left and right
    m = Mesh()
    m.add(box((10, 8, 8), (0.55, 0.35, 0.15)))
    m.add(box((6, 9, 6), (0.8, 0.55, 0.2)))
    horn = lathe([(2.0, 0.0), (3.0, -6.0), (5.5, -11.0), (6.0, -12.0)], (0.9, 0.6, 0.2), slices=16)
    m.add(horn, rotation((0, 0, 1), 90), (5, 0, 0))
    m.add(horn, rotation((0, 0, 1), -90), (-5, 0, 0))
    m.add(cylinder(1.2, 2.0, (0.4, 0.9, 1.0), center=(0, 5.2, 0)))
    for x in (-3.0, 3.0):
        m.add(cylinder(1.0, 3.0, (0.3, 0.3, 0.35), axis=(1, 0, 0), center=(x, -4.5, 0)))
    return m


def _sprayer(barrel, body):
    m = Mesh()
    m.add(ellipsoid((9.0, 5.0, 5.0), body, slices=16, stacks=8))
    m.add(box((6, 4, 8), DARK, (0, -5.0, 0)))
    for k, a in enumerate((-60, -30, 0, 30, 60)):
        d = np.array([dm.sin(math.radians(a)), dm.cos(math.radians(a)), 0])
        m.add(beam(d * 3.0, d * 12.0, 1.0, barrel, slices=10))
        m.add(cylinder(1.4, 1.0, WHITE, axis=d, center=d * 12.0, slices=10))
    return m


def ice_spray():
    return _sprayer((0.6, 0.85, 1.0), (0.3, 0.5, 0.8))


def ice_spray_pierce():
    return _sprayer((0.7, 1.0, 0.3), (0.45, 0.15, 0.6))


def _phaser(glow, body):
    m = Mesh()
    m.add(box((8, 10, 4), body))
    for x in (-4.5, 4.5):
        m.add(cylinder(1.4, 16.0, STEEL, center=(x, 2.0, 0), slices=12))
        m.add(cylinder(1.9, 2.0, glow, center=(x, 10.0, 0), slices=12))
        m.add(cylinder(0.8, 1.0, glow, center=(x, -6.5, 0), slices=8))
    m.add(ellipsoid((2.2, 2.2, 2.2), glow, (0, 0, 2.2), slices=10, stacks=6))
    return m


def wing_phaser():
    return _phaser((0.1, 1.0, 1.0), (0.25, 0.35, 0.5))


def wing_phaser_pierce():
    return _phaser((1.0, 0.25, 0.2), (0.45, 0.2, 0.2))


# ---- enemies (nose towards -y) -------------------------------------------

def six_leg_bug_yellow():
    m = Mesh()
    yellow = (1.0, 0.85, 0.1)
    # the body's rings run along it: its slices only shade it across
    m.add(ellipsoid((1.7, 2.2, 1.1), yellow, (0, 0.6, 0), slices=6, stacks=10,
                    bump=lambda th, ph: 1.0 + 0.05 * dm.cos(5 * ph)))
    m.add(ellipsoid((1.1, 0.9, 0.85), (0.95, 0.5, 0.05), (0, -1.9, 0.1), slices=6, stacks=4))
    for x in (-0.5, 0.5):
        m.add(ellipsoid((0.32, 0.32, 0.32), RED, (x, -2.5, 0.55), slices=6, stacks=2))
    for side in (-1, 1):
        m.add(beam((0.4 * side, -2.6, 0.4), (1.2 * side, -3.4, 0.9), 0.12, BLACK, slices=6))
    for k, y in enumerate((-0.6, 0.6, 1.8)):
        for side in (-1, 1):
            knee = (2.5 * side, y + 0.2 * (k - 1), 0.7)
            foot = (3.2 * side, y - 0.9 + 0.7 * (k - 1), -0.6)
            m.add(beam((1.3 * side, y, 0), knee, 0.2, (0.4, 0.25, 0.05), slices=6))
            m.add(beam(knee, foot, 0.16, (0.4, 0.25, 0.05), slices=6))
    for x in (-0.6, 0.6):
        m.add(plate([(x - 0.175, -0.2), (x + 0.175, -0.2), (x + 0.175, 2.0), (x - 0.175, 2.0)],
                    (0.7, 0.55, 0.05), 1.15))
    return m


def dark_angel():
    m = Mesh()
    m.add(lathe([(0.0, -3.4), (0.55, -2.4), (0.8, -0.5), (0.75, 1.8), (0.5, 2.6)], EMPIRE_HULL, slices=10,
                squash=(1.0, 0.7)))
    m.add(ellipsoid((0.4, 0.9, 0.35), RED, (0, -1.2, 0.5), slices=8, stacks=6))
    wing = plate([(0.6, -0.6), (2.6, -2.2), (3.3, -1.0), (3.3, 1.8), (2.2, 1.2), (1.6, 2.4), (0.6, 1.2)],
                 EMPIRE_WING)
    m.add(mirror_pair(wing, 0.0))
    for z in (0.16, -0.16):
        m.add(mirror_pair(plate([(2.6, -2.2), (3.3, -1.0), (3.2, -0.9), (2.5, -1.9)], RED, z), 0.0))
    cannon = beam((3.0, 0.5, 0), (3.0, -2.6, 0), 0.18, STEEL, slices=6)
    m.add(mirror_pair(cannon, 0.0))
    m.add(mirror_pair(cylinder(0.3, 0.3, FLAME, center=(0.35, 2.65, 0), slices=8, caps=(True, False)), 0.0))
    return m


def big_foot():
    m = Mesh()
    m.add(ellipsoid((1.6, 2.4, 1.2), REBEL_GREEN, (0, 0.3, 0), slices=8, stacks=6))
    m.add(ellipsoid((0.7, 0.8, 0.5), GLASS, (0, -1.1, 0.85), slices=10, stacks=6, pole=(0, 0, 1), upto=100))
    foot = Mesh()
    foot.add(box((1.3, 3.6, 1.4), REBEL_BROWN, (0, 0.6, 0)))
    foot.add(ellipsoid((0.9, 1.2, 0.8), (0.6, 0.4, 0.22), (0, -1.6, 0), slices=6, stacks=4))
    for x in (-0.45, 0.0, 0.45):
        foot.add(ellipsoid((0.22, 0.3, 0.22), (0.9, 0.85, 0.7), (x, -2.6, 0.1), slices=6, stacks=2))
    foot.add(cylinder(0.45, 0.5, FLAME, center=(0, 2.6, 0), slices=8, caps=(True, False)))
    m.add(mirror_pair(foot, 2.55))
    m.add(mirror_pair(beam((1.2, 0.2, 0), (2.0, 0.4, 0), 0.35, DARK, slices=8), 0.0))
    m.add(box((0.5, 1.0, 0.5), RED, (0, 2.4, 0.6), hidden=("-z",)))
    return m


def night_lancer():
    # the Empire's interceptor: DarkAngel's hull and colours, drawn long and
    # narrow, with swept wings and one heavy lance gun under the nose
    m = Mesh()
    m.add(lathe([(0.0, -3.8), (0.45, -2.9), (0.7, -1.0), (0.8, 1.2), (0.55, 2.7)], EMPIRE_HULL, slices=10,
                squash=(1.0, 0.7)))
    m.add(ellipsoid((0.35, 1.0, 0.3), RED, (0, -0.6, 0.5), slices=8, stacks=6))
    wing = plate([(0.6, 0.2), (3.1, 1.6), (3.2, 2.4), (2.4, 2.5), (0.6, 2.0)], EMPIRE_WING)
    m.add(mirror_pair(wing, 0.0))
    fin = plate([(0.5, -1.6), (1.9, -0.6), (1.9, -0.2), (0.5, -0.4)], EMPIRE_WING)
    m.add(mirror_pair(fin, 0.0))
    for z in (0.15, -0.15):
        m.add(mirror_pair(plate([(3.1, 1.6), (3.2, 2.4), (3.05, 2.4), (2.95, 1.6)], RED, z), 0.0))
    m.add(beam((0, 0.4, -0.45), (0, -4.2, -0.45), 0.2, STEEL, slices=6))
    m.add(mirror_pair(cylinder(0.26, 0.3, FLAME, center=(0.3, 2.75, 0), slices=8, caps=(True, False)), 0.0))
    return m


def mud_skipper():
    # a Rebel skimmer in BigFoot's colours: a green hull between two brown
    # floats, a glass canopy and a turret at the back
    m = Mesh()
    m.add(ellipsoid((1.3, 2.1, 0.9), REBEL_GREEN, (0, 0.2, 0), slices=8, stacks=6))
    m.add(ellipsoid((0.6, 0.75, 0.45), GLASS, (0, -0.8, 0.7), slices=10, stacks=6, pole=(0, 0, 1), upto=100))
    float_ = Mesh()
    float_.add(ellipsoid((0.75, 2.6, 0.7), REBEL_BROWN, (0, 0.0, 0), slices=6, stacks=4))
    float_.add(box((0.3, 1.6, 0.3), (0.9, 0.85, 0.7), (0, -0.4, 0.65), hidden=("-z",)))
    float_.add(cylinder(0.35, 0.4, FLAME, center=(0, 2.6, 0), slices=8, caps=(True, False)))
    m.add(mirror_pair(float_, 2.35))
    # struts from the hull into the floats: their ends are inside
    m.add(mirror_pair(box((1.4, 0.5, 0.3), DARK, (1.3, 0.8, 0), hidden=("-x", "+x")), 0.0))
    m.add(mirror_pair(box((1.4, 0.4, 0.3), DARK, (1.3, -1.0, 0), hidden=("-x", "+x")), 0.0))
    m.add(cylinder(0.45, 0.5, RED, axis=(0, 0, 1), center=(0, 1.4, 0.8), slices=10, caps=(True, False)))
    m.add(beam((0, 1.4, 1.0), (0, 0.0, 1.15), 0.12, STEEL, slices=6))
    return m


def claw_crab_red():
    # a flat crab: wide shell, two big claws reaching forward, eyes on stalks
    m = Mesh()
    shell = (0.85, 0.18, 0.12)
    m.add(ellipsoid((2.1, 1.6, 0.9), shell, (0, 0.4, 0), slices=12, stacks=6,
                    bump=lambda th, ph: 1.0 + 0.06 * dm.cos(6 * th)))
    # the light patch on the shell's back: its lower half is inside
    m.add(ellipsoid((1.3, 0.8, 0.5), (1.0, 0.5, 0.35), (0, 0.6, 0.55), slices=10, stacks=4, pole=(0, 0, 1),
                    upto=90))
    for side in (-1, 1):
        m.add(beam((0.5 * side, -0.9, 0.5), (0.7 * side, -1.7, 1.0), 0.1, BLACK, slices=6))
        m.add(ellipsoid((0.25, 0.25, 0.25), WHITE, (0.7 * side, -1.75, 1.05), slices=8, stacks=6))
        elbow = (2.4 * side, -1.2, 0.2)
        m.add(beam((1.6 * side, -0.4, 0), elbow, 0.28, shell, slices=6))
        m.add(ellipsoid((0.75, 1.0, 0.5), shell, (2.1 * side, -2.4, 0.2), slices=10, stacks=6))
        m.add(cone(0.35, 1.3, (0.95, 0.85, 0.7), axis=(-0.35 * side, -1, 0), center=(1.75 * side, -3.6, 0.2),
                   slices=6, base=False))
        m.add(cone(0.3, 1.1, (0.95, 0.85, 0.7), axis=(0.25 * side, -1, 0), center=(2.5 * side, -3.5, 0.2),
                   slices=6, base=False))
        for k, y in enumerate((0.0, 0.8, 1.6)):
            knee = (2.7 * side, y + 0.3, 0.4)
            m.add(beam((1.7 * side, y, 0), knee, 0.15, (0.6, 0.1, 0.08), slices=6))
            m.add(beam(knee, (3.1 * side, y + 0.9, -0.5), 0.12, (0.6, 0.1, 0.08), slices=6))
    return m


def sting_wasp_green():
    # a wasp seen from above: striped abdomen behind, wings spread, sting forward
    m = Mesh()
    green = (0.35, 0.85, 0.25)
    up = (0, 0, 1)
    m.add(ellipsoid((0.9, 1.0, 0.8), green, (0, -1.2, 0.2), slices=6, stacks=4))
    m.add(ellipsoid((0.75, 0.6, 0.6), (0.2, 0.5, 0.15), (0, -2.4, 0.3), slices=6, stacks=4))
    for x in (-0.35, 0.35):
        m.add(ellipsoid((0.28, 0.3, 0.25), RED, (x, -2.8, 0.6), slices=6, stacks=2, pole=up))
    m.add(cone(0.22, 1.0, BLACK, axis=(0, -1, 0), center=(0, -3.3, 0.2), slices=6, base=False))
    for k in range(4):
        rgb = green if k % 2 == 0 else BLACK
        m.add(ellipsoid((1.0 - 0.12 * k, 0.5, 0.75 - 0.08 * k), rgb, (0, 0.2 + 0.75 * k, 0), slices=6, stacks=4))
    wing = plate([(0.6, -1.0), (2.6, -2.4), (3.2, -1.6), (3.0, -0.4), (1.0, -0.2)], (0.7, 0.95, 0.95), 0.9)
    m.add(mirror_pair(wing, 0.0))
    back = plate([(0.6, -0.4), (2.3, 0.2), (2.5, 1.0), (0.8, 0.4)], (0.6, 0.85, 0.85), 0.8)
    m.add(mirror_pair(back, 0.0))
    return m


def spike_jelly_purple():
    # a floating jelly: a glowing dome with a ring of spikes and trailing tentacles
    m = Mesh()
    purple = (0.65, 0.25, 0.85)
    up = (0, 0, 1)
    m.add(ellipsoid((2.3, 2.0, 1.2), purple, (0, 0.3, 0), slices=16, stacks=4, pole=up,
                    bump=lambda th, ph: 1.0 + 0.05 * dm.sin(8 * th) * dm.sin(2 * ph)))   # a smooth rim
    m.add(ellipsoid((1.1, 1.0, 0.6), (0.95, 0.6, 1.0), (0, 0.5, 0.85), slices=10, stacks=4, pole=up, upto=90))
    m.add(ellipsoid((0.45, 0.45, 0.3), (1.0, 0.9, 0.2), (0, -0.5, 1.0), slices=8, stacks=2, pole=up))
    m.add(ellipsoid((0.2, 0.2, 0.15), BLACK, (0, -0.6, 1.25), slices=6, stacks=2, pole=up, upto=90))
    for i in range(8):
        a = math.pi * (0.1 + 0.8 * i / 7)           # round the back half of the dome
        d = np.array([dm.cos(a), dm.sin(a) * 0.9, 0.0])
        m.add(cone(0.25, 0.9, (1.0, 0.85, 0.3), axis=d, center=(2.3 * d[0], 0.3 + 2.0 * d[1], 0), slices=6,
                   base=False))
    for x in (-1.7, -0.6, 0.6, 1.7):
        mid = (x * 1.3, -2.2, -0.2)
        m.add(beam((x, -1.0, 0), mid, 0.16, (0.5, 0.15, 0.7), slices=6))
        m.add(beam(mid, (x * 1.1, -3.4, -0.4), 0.12, (0.8, 0.4, 0.95), slices=6))
    return m


def horn_beetle_blue():
    # a heavy beetle: split shell plates, a big horn forward, six short legs
    m = Mesh()
    blue = (0.2, 0.45, 0.95)
    up = (0, 0, 1)
    for side in (-1, 1):
        plate_ = prism([(0.05 * side, -0.6), (1.7 * side, -0.2), (2.0 * side, 1.2), (1.2 * side, 2.6),
                        (0.05 * side, 2.8)][::side], 0.9, blue, (0.1, 0.2, 0.5), z=0.4)
        m.add(plate_)
    m.add(ellipsoid((1.2, 0.9, 0.8), (0.15, 0.2, 0.4), (0, -1.1, 0.2), slices=10, stacks=4, pole=up))
    m.add(cone(0.45, 2.0, (0.9, 0.85, 0.6), axis=(0, -1, 0.25), center=(0, -2.7, 0.5), slices=8, base=False))
    for x in (-0.6, 0.6):
        m.add(ellipsoid((0.25, 0.25, 0.25), (0.3, 1.0, 0.9), (x, -1.7, 0.6), slices=6, stacks=2, pole=up))
    for k, y in enumerate((-0.8, 0.4, 1.6)):
        for side in (-1, 1):
            knee = (2.5 * side, y - 0.2, 0.2)
            m.add(beam((1.4 * side, y, 0), knee, 0.18, (0.45, 0.5, 0.65), slices=6))
            m.add(beam(knee, (2.9 * side, y - 0.9 + 0.5 * k, -0.4), 0.14, (0.45, 0.5, 0.65), slices=6))
    return m


# ---- the boss: six parts placed by their offsets -------------------------

BOSS_SKIN = (0.4, 0.55, 0.3)


def boss_face():
    m = Mesh()
    m.add(ellipsoid((13.0, 10.5, 5.0), BOSS_SKIN, slices=20, stacks=12,
                    bump=lambda th, ph: 1.0 + 0.04 * dm.sin(5 * th) * dm.sin(ph)))
    m.add(prism([(-11, 6.5), (-1.5, 8.5), (-1.5, 7.0), (-10, 4.8)], 3.0, (0.3, 0.4, 0.2)), None, (0, 0, 3.2))
    m.add(prism([(11, 6.5), (10, 4.8), (1.5, 7.0), (1.5, 8.5)], 3.0, (0.3, 0.4, 0.2)), None, (0, 0, 3.2))
    # the mouth stands out of the face: its back is inside
    m.add(ellipsoid((5.0, 2.6, 2.0), (0.25, 0.05, 0.05), (0, -5.5, 3.4), slices=16, stacks=4, pole=(0, 0, 1),
                    upto=100))
    for x in (-9.0, 9.0):
        m.add(cone(1.6, 5.0, (0.85, 0.8, 0.6), axis=(x / 9.0 * 0.6, 1, 0.3), center=(x, 10.0, 0), slices=10,
                   base=False))
    return m


def boss_eye():
    m = Mesh()
    m.add(ellipsoid((3.0, 2.6, 2.6), WHITE, slices=16, stacks=4, pole=(0, 0, 1)))
    # iris and pupil lie on the ball, each on the one behind it
    m.add(ellipsoid((1.5, 1.5, 0.8), (0.9, 0.1, 0.05), (0, 0, 2.15), slices=12, stacks=4, pole=(0, 0, 1),
                    upto=90))
    m.add(ellipsoid((0.7, 0.7, 0.4), BLACK, (0, 0, 2.75), slices=8, stacks=4, pole=(0, 0, 1), upto=90))
    m.add(prism([(-3.2, 2.6), (3.2, 1.6), (3.2, 2.4), (-3.2, 3.2)], 2.2, (0.3, 0.4, 0.2)), None, (0, 0, 0.8))
    return m


def boss_teeth():
    m = Mesh()
    m.add(box((15.0, 1.6, 2.6), (0.55, 0.1, 0.15)))
    for i in range(7):
        x = -6.3 + 2.1 * i
        h = 3.2 if i % 2 == 0 else 2.2
        m.add(cone(0.9, h, (0.95, 0.92, 0.8), axis=(0, -1, 0), center=(x, -0.8 - h / 2, 0.3), slices=8,
                   base=False))
    for i in range(6):
        x = -5.25 + 2.1 * i
        m.add(cone(0.7, 1.8, (0.95, 0.92, 0.8), axis=(0, 1, 0), center=(x, 1.7, 0.3), slices=8, base=False))
    return m


def boss_leg():
    # the left leg: shoulder at the face, claw down and out; the bones end
    # inside the joints
    m = Mesh()
    armour = (0.5, 0.3, 0.45)
    shoulder = np.array([9.0, 3.0, 0.0])
    knee = np.array([-3.0, 1.5, 0.5])
    ankle = np.array([-8.0, -6.0, 0.0])
    m.add(ellipsoid((2.4, 2.4, 2.4), armour, shoulder, slices=10, stacks=6))
    m.add(beam(shoulder, knee, 1.6, BOSS_SKIN, slices=10, caps=(False, False)))
    m.add(ellipsoid((1.9, 1.9, 1.9), armour, knee, slices=10, stacks=6))
    m.add(beam(knee, ankle, 1.3, BOSS_SKIN, slices=10, caps=(False, False)))
    for i in range(4):
        m.add(cylinder(1.5, 0.6, armour, axis=ankle - knee, center=knee + (ankle - knee) * (0.25 + 0.17 * i), slices=10))
    m.add(ellipsoid((1.4, 1.4, 1.4), armour, ankle, slices=8, stacks=6))
    for d in ((-1.0, -1.2, 0.0), (0.3, -1.5, 0.0), (-1.3, -0.3, 0.0)):
        d = np.array(d)
        m.add(cone(0.6, 2.6, (0.9, 0.85, 0.7), axis=d, center=ankle + d / dm.norm(d) * 2.0, slices=8,
                   base=False))
    return m


BOSS_OFFSETS = {
    "Boss1_Leg1": (-20.0, -2.0, 0.0),
    "Boss1_Leg2": (20.0, -2.0, 0.0),
    "Boss1_Eye1": (-5.5, 2.5, 4.0),
    "Boss1_Eye2": (5.5, 2.5, 4.0),
    "Boss1_Face": (0.0, 0.0, 0.0),
    "Boss1_Teeth": (0.0, -6.0, 4.5),
}


# ---- menu models (screen units) -------------------------------------------

def maple_leaf():
    # lobes as (angle in degrees, radius) around the leaf's centre, counter-clockwise
    polar = [(-90, 28), (-70, 22), (-40, 48), (-25, 40), (-12, 62), (0, 44), (12, 78), (22, 60),
             (35, 98), (50, 66), (62, 72), (75, 62), (90, 110), (105, 62), (118, 72), (130, 66),
             (145, 98), (158, 60), (168, 78), (180, 44), (192, 62), (205, 40), (220, 48), (250, 22)]
    outline = [(r * dm.cos(math.radians(a)) * 0.62, r * dm.sin(math.radians(a)) * 0.62 - 12) for a, r in polar]
    m = Mesh()
    m.add(prism(outline, 6.0, (0.9, 0.22, 0.08), (0.6, 0.1, 0.04)))
    vein = (0.65, 0.08, 0.04)
    for a, r in ((90, 60), (35, 52), (145, 52), (0, 28), (180, 28)):
        tip = np.array([r * dm.cos(math.radians(a)), r * dm.sin(math.radians(a)) - 12, 3.6])
        m.add(beam((0, -12, 3.4), tip, 1.2, vein, slices=6))
    m.add(beam((0, -12, 0), (4, -50, 0), 2.2, (0.45, 0.25, 0.1), slices=8))
    return m


def next_gen_kurdle():
    # a saucer with a glass dome, rim lights and a tail antenna; the dome
    # and the ball on it stand on what is below them
    m = Mesh()
    m.add(lathe([(0.0, 9.0), (30.0, 7.0), (55.0, 2.0), (62.0, 0.0), (55.0, -3.0), (25.0, -8.0), (0.0, -9.0)],
                (0.6, 0.6, 0.7), slices=28), rotation((1, 0, 0), 90))
    m.add(ellipsoid((26.0, 26.0, 20.0), (0.3, 0.8, 0.9), (0, 0, 6.0), slices=20, stacks=10, pole=(0, 0, 1),
                    upto=95))
    m.add(ellipsoid((9.0, 9.0, 7.0), (0.3, 0.9, 0.3), (0, 0, 16.0), slices=12, stacks=8, pole=(0, 0, 1),
                    upto=120))
    for i in range(10):
        a = 2 * math.pi * i / 10
        colour = (1.0, 0.9, 0.2) if i % 2 == 0 else (1.0, 0.3, 0.2)
        m.add(ellipsoid((4.0, 4.0, 4.0), colour, (57 * dm.cos(a), 57 * dm.sin(a), 1.0), slices=8, stacks=6))
    m.add(beam((0, 0, 24), (0, 0, 40), 1.2, STEEL, slices=6, caps=(False, False)))
    m.add(ellipsoid((3.0, 3.0, 3.0), RED, (0, 0, 41), slices=8, stacks=6))
    for a in (210, 330, 90):
        d = np.array([dm.cos(math.radians(a)), dm.sin(math.radians(a)), 0])
        m.add(beam(d * 20 + np.array([0, 0, -6]), d * 34 + np.array([0, 0, -22]), 2.0, DARK, slices=8,
                   caps=(False, False)))
        m.add(ellipsoid((4.0, 4.0, 2.0), DARK, d * 34 + np.array([0, 0, -23]), slices=8, stacks=4))
    return m


# Pixels per model unit where each model is seen largest, at 1024x768:
# the battle's plane at z = -100 shows 100 units over 768 pixels; the board,
# the station screens and the menu draw in 1000 units across 1024 pixels,
# at the goods table's icon scale (the weapons never show larger than
# their icons, the menu's models unscaled).
BATTLE = 7.68
ICON = 1.024

# Face budgets, in triangles drawn (a quad is two). The software renderer
# pays for every triangle of every frame, so a model carries no more than
# its size on screen shows: round parts get the segments their outline
# needs at that size (drawn_at), thin flat parts are single faces, sides
# that another part covers are left out. No budget is above ten triangles
# per pixel of the model's width or height on screen; the data test holds
# every model to its budget.
TRIANGLES_PER_PIXEL = 10

# name, builder, coloured, pixels per unit, face budget
MODELS = [
    ("Hero", hero, True, BATTLE, 330),
    ("HeroStinger", hero_stinger, False, BATTLE, 40),
    ("E1", explosion_piece, False, BATTLE, 10),
    ("P1", trail_puff, False, BATTLE, 10),
    ("EnergyBlob", energy_blob, True, BATTLE, 310),
    ("ShieldBoost", shield_boost, True, BATTLE, 90),
    ("ArmorPierce", armor_pierce, True, BATTLE, 80),
    ("WeaponUpgrade", weapon_upgrade, True, BATTLE, 210),
    ("SuperBonus", super_bonus, True, BATTLE, 100),
    ("Bonus1", bonus1, True, BATTLE, 60),
    ("Stinger", stinger, True, ICON, 120),
    ("FlankBurster", flank_burster, True, ICON * 0.8, 170),
    ("IceSpray", ice_spray, True, ICON, 170),
    ("IceSprayPierce", ice_spray_pierce, True, ICON, 170),
    ("WingPhaser", wing_phaser, True, ICON, 130),
    ("WingPhaserPierce", wing_phaser_pierce, True, ICON, 130),
    ("Pumpkin", pumpkin, True, ICON * 4, 200),
    ("SixLegBugYellow", six_leg_bug_yellow, True, BATTLE, 290),
    ("DarkAngel", dark_angel, True, BATTLE, 180),
    ("BigFoot", big_foot, True, BATTLE, 390),
    ("NightLancer", night_lancer, True, BATTLE, 170),
    ("MudSkipper", mud_skipper, True, BATTLE, 330),
    ("ClawCrabRed", claw_crab_red, True, BATTLE, 440),
    ("StingWaspGreen", sting_wasp_green, True, BATTLE, 290),
    ("SpikeJellyPurple", spike_jelly_purple, True, BATTLE, 270),
    ("HornBeetleBlue", horn_beetle_blue, True, BATTLE, 210),
    ("Boss1_Face", boss_face, True, BATTLE, 630),
    ("Boss1_Eye1", boss_eye, True, BATTLE, 190),
    ("Boss1_Eye2", lambda: boss_eye().mirrored_x(), True, BATTLE, 190),
    ("Boss1_Teeth", boss_teeth, True, BATTLE, 120),
    ("Boss1_Leg1", boss_leg, True, BATTLE, 540),
    ("Boss1_Leg2", lambda: boss_leg().mirrored_x(), True, BATTLE, 540),
    ("MapleLeaf", maple_leaf, True, ICON, 150),
    ("NextGenKurdle", next_gen_kurdle, True, ICON, 1040),
]


# Enemies are a little smaller than drawn above, so that the three icons of
# the board (40 units apart at scale 6) do not touch.
SCALES = {"SixLegBugYellow": 0.9, "DarkAngel": 0.92, "BigFoot": 0.88, "NightLancer": 0.92, "MudSkipper": 0.88,
          "ClawCrabRed": 0.9,
          "StingWaspGreen": 0.9, "SpikeJellyPurple": 0.9, "HornBeetleBlue": 0.9}


def build(name):
    """The model of that name as written, and whether it is coloured."""
    for n, fn, coloured, pixels, _ in MODELS:
        if n == name:
            with drawn_at(pixels * SCALES.get(name, 1.0)):
                m = fn()
            if name in SCALES:
                m = Mesh().add(m, np.eye(3) * SCALES[name])
            return m, coloured
    raise KeyError(name)


def generate():
    paths = []
    for name, _, coloured, _, budget in MODELS:
        m, _ = build(name)
        if m.triangles() > budget:
            raise ValueError("%s: %d triangles, over its budget of %d" % (name, m.triangles(), budget))
        lo, hi = m.extent()
        text = m.text(name, colors=coloured, offset=BOSS_OFFSETS.get(name),
                      comment="%s: %d faces (%d triangles), %.1f x %.1f x %.1f"
                      % (name, len(m.faces), m.triangles(), *(hi - lo)))
        path = os.path.join(common.DATA, "models", name + ".model")
        common.write_text(path, text)
        paths.append(path)
    return paths
