"""The level pack "levelpacks/OrbitPack.xml" and the flight paths
"paths/*.path" its enemies fly.

Geometry (play units): the view shows x -66.7..66.7 and y -50..50 on the
play plane, the ship flies on y -45. A path file holds its control points
in file units; the game moves a path to start at the origin and scales it
by 0.15, so every point here is written divided by SCALE. A segment takes
one second.

Rules the pack keeps (the data test checks them):
- idle paths end where they start, since the game adds a lap's end to the
  enemy's origin after every lap;
- an attack ends below the view; where it ends above y -60 the enemy
  retreats, and a retreat from there ends above y 60; either way the game
  sends the enemy home from beyond the edge;
- spawn points lie outside the view, homes inside it and apart;
- homes keep their enemies, flying their idle laps, off the heads-up
  display's texts and icons.

Levels are the pack's 20 child elements by position: 1 the Empire fleet,
10 the Rebel wave, 19 the finale at the cloaked planet, the others alien
waves. Battles with few alien waves play the alien levels in a fixed order;
the levels get harder in that order, and the boss comes near its end.
The first alien levels bring one kind of alien each; later ones mix more
kinds, squadron by squadron, and the levels take turns at formations.
"""
import math
import os

import detmath as dm
from . import common

SCALE = 0.15
PACK = "levelpacks/OrbitPack.xml"
PLANE_Z = -100

# The order in which battles play the alien levels.
ALIEN_SEQUENCE = [2, 7, 11, 6, 9, 13, 0, 16, 5, 4, 15, 12, 3, 8, 14, 17]
EMPIRE_LEVEL, REBEL_LEVEL, FINALE_LEVEL, SPARE_LEVEL = 1, 10, 19, 18
# Positions in the alien order that bring the boss: a campaign's first
# twelve battles reach position 7 at most (their waves start at most two
# entries in), so the first boss comes at 5. Not at 6: that is level 0,
# which a battle without a campaign plays.
BOSS_RANKS = {5, 15}

# The two fleets fly two models each, mixed within their squadrons.
EMPIRE, REBEL, BOSS = ["DarkAngel", "NightLancer"], ["BigFoot", "MudSkipper"], "Boss1"
EMPIRE_SHIPS, REBEL_SHIPS = 15, 19
# Alien kinds in the order the levels introduce them; the first is the
# board's alien icon.
ALIENS = ["SixLegBugYellow", "ClawCrabRed", "StingWaspGreen", "SpikeJellyPurple", "HornBeetleBlue"]

# Formations: five rows of homes 7 apart down; a grid of ten 12 apart
# across, rows shifted by half a place in turn, or rows bent into a V.
HOME_ROWS = [40, 33, 26, 19, 12]
HOME_COLUMNS = [-54 + 12 * i for i in range(10)]
SHIFTED_COLUMNS = [-48 + 12 * i for i in range(9)]
GRID, STAGGER, VEE = "grid", "stagger", "vee"
FORMATIONS = [GRID, STAGGER, VEE]
# The heads-up display's corners: points and kills with their numbers
# (top left), the waves to come under their icons (top right), energy and
# shield (bottom left) and the held equipment (bottom right). x0, y0, x1,
# y1 on its overlay of 1000 by 750, which meets the play plane at 7.5 units
# to a play unit; the numbers with room to grow.
BOARD = [(0, 700, 180, 750), (875, 688, 1000, 750), (0, 0, 145, 90), (825, 0, 1000, 62)]
BOARD_UNIT = 7.5
# Where an enemy's body reaches around its middle: x0, y0, x1, y1, a little
# beyond the largest model, which looks larger where it stands out of the
# plane.
BODY = (-3.3, -4.0, 3.3, 2.9)
# The boss stays at home (it has no attack path) and launches swarms.
BOSS_HOME = (0, 14)
# It sweeps wide at home, so that its swarms, launched at where the ship
# was, do not all find a ship that only follows it.
BOSS_IDLE = "IdleSweep"
BOSS_WORTH = 16


# ---- paths ---------------------------------------------------------------

def hermite(points):
    """Bezier control points through waypoints (x, y, vx, vy): one segment
    per step, leaving and reaching each point with its velocity."""
    out = [(points[0][0], points[0][1])]
    for (x0, y0, vx0, vy0), (x1, y1, vx1, vy1) in zip(points, points[1:]):
        out.append((x0 + vx0 / 3.0, y0 + vy0 / 3.0))
        out.append((x1 - vx1 / 3.0, y1 - vy1 / 3.0))
        out.append((x1, y1))
    return out


def mirror(points):
    return [(-x, y, -vx, vy) for x, y, vx, vy in points]


def loop(radius, laps_points=4):
    """A closed circle through the origin, counter-clockwise."""
    pts = []
    for k in range(laps_points + 1):
        a = -math.pi / 2 + 2 * math.pi * k / laps_points
        v = 2 * math.pi * radius / laps_points
        pts.append((radius * dm.cos(a), radius + radius * dm.sin(a), -v * dm.sin(a), v * dm.cos(a)))
    pts[-1] = (0.0, 0.0, pts[-1][2], pts[-1][3])
    pts[0] = (0.0, 0.0, pts[0][2], pts[0][3])
    return pts


PATHS = {
    # idle: closed laps around home
    "IdleSway": [(0, 0, 2, 1), (3, 0, 0, -1), (0, 0, -2, 1), (-3, 0, 0, -1), (0, 0, 2, 1)],
    "IdleBob": [(0, 0, 0.5, 2), (0, 2.5, -0.5, -2), (0, 0, 0.5, 2)],
    "IdleCircle": loop(2.2),
    "IdleSweep": [(0, 0, 20, 0), (36, 2, 0, -1), (0, 0, -20, 0), (-36, 2, 0, -1), (0, 0, 20, 0)],
    "IdleDrift": [(0, 0, 1.2, 0.4), (2.5, 0.8, 0, -1), (0, 0, -1.2, 0.4), (-2.5, 0.8, 0, -1), (0, 0, 1.2, 0.4)],
    # entries: from outside the view into it
    "EntryLeftLoop": [(0, 0, 40, -10), (45, -30, 30, 10), (70, -5, -10, 35), (55, 15, -30, 0)],
    "EntryRightLoop": None,   # mirror of EntryLeftLoop
    "EntryTopDive": [(0, 0, 0, -40), (10, -35, 25, -10), (30, -45, 0, 30), (15, -25, -25, 10)],
    "EntryTopSweep": [(0, 0, -20, -30), (-30, -30, -10, -30), (-20, -60, 30, 0), (10, -50, 20, 20)],
    "EntryTopSweepMirror": None,
    "EntrySideLow": [(0, 0, 45, 0), (45, 5, 35, 15), (75, 35, 0, 30), (60, 55, -25, 0)],
    "EntrySideLowMirror": None,
    "EntryTopWeave": [(0, 0, 0, -30), (18, -18, 0, -25), (-18, -36, 0, -25), (0, -50, 25, 0)],
    "EntryTopWeaveMirror": None,
    # attacks: from home down past the ship's line
    "AttackDive": [(0, 0, 0, -25), (-6, -40, -10, -40), (4, -85, 10, -40), (0, -118, 0, -30)],
    "AttackZigzag": [(0, 0, 15, -30), (15, -35, 0, -40), (-15, -70, 0, -40), (5, -100, 15, -30), (0, -118, 0, -25)],
    "AttackSwoop": [(0, 0, 20, -20), (25, -40, 0, -45), (0, -80, -30, -10), (-20, -95, -15, -5)],
    "AttackSwoopMirror": None,
    "AttackHook": [(0, 0, -10, -35), (-20, -45, 10, -40), (10, -80, 20, -10), (25, -95, 0, -20)],
    "AttackHookMirror": None,
    # retreats: back up and out of the top
    "RetreatClimb": [(0, 0, 0, 40), (-15, 45, -5, 45), (0, 90, 15, 40), (10, 128, 0, 35)],
    "RetreatClimbMirror": None,
    "RetreatSpiral": [(0, 0, 20, 30), (20, 35, -10, 40), (-5, 70, -10, 40), (5, 105, 15, 30), (0, 130, 0, 30)],
}
for name, base in (("EntryRightLoop", "EntryLeftLoop"), ("EntryTopSweepMirror", "EntryTopSweep"),
                   ("EntrySideLowMirror", "EntrySideLow"), ("EntryTopWeaveMirror", "EntryTopWeave"),
                   ("AttackSwoopMirror", "AttackSwoop"),
                   ("AttackHookMirror", "AttackHook"), ("RetreatClimbMirror", "RetreatClimb")):
    PATHS[name] = mirror(PATHS[base])


def bezier_point(ctrl, t):
    k = min(int(t), (len(ctrl) - 1) // 3 - 1)
    u = t - k
    p = ctrl[3 * k:3 * k + 4]
    v = 1 - u
    w = (v * v * v, 3 * u * v * v, 3 * u * u * v, u * u * u)
    return tuple(sum(w[i] * p[i][a] for i in range(4)) for a in range(2))


def lap_reach(names):
    """How far the laps of the named idle paths stray from home: x0, y0,
    x1, y1."""
    points = []
    for name in names:
        ctrl = hermite(PATHS[name])
        segments = (len(ctrl) - 1) // 3
        points += [bezier_point(ctrl, i / 16.0) for i in range(16 * segments + 1)]
    return (min(p[0] for p in points), min(p[1] for p in points),
            max(p[0] for p in points), max(p[1] for p in points))


def path_text(waypoints):
    ctrl = hermite(waypoints)
    lines = ["4", "%d" % (len(waypoints) - 1)]
    lines += ["%.4f %.4f 0.0000" % (x / SCALE, y / SCALE) for x, y in ctrl]
    return "\n".join(lines) + "\n"


def path(name):
    return "paths/" + name


# ---- levels --------------------------------------------------------------

# Entry families: spawn point and entry path. Spawns lie outside the view.
ENTRIES = [
    ((-80, 30), "EntryLeftLoop"),
    ((80, 30), "EntryRightLoop"),
    ((-10, 62), "EntryTopDive"),
    ((35, 62), "EntryTopSweep"),
    ((-35, 62), "EntryTopSweepMirror"),
    ((-80, -20), "EntrySideLow"),
    ((80, -20), "EntrySideLowMirror"),
    ((-25, 62), "EntryTopWeave"),
    ((25, 62), "EntryTopWeaveMirror"),
]
IDLES = ["IdleSway", "IdleBob", "IdleCircle", "IdleDrift"]
ATTACK_SETS = [
    ["AttackDive"],
    ["AttackDive", "AttackSwoop"],
    ["AttackSwoop", "AttackSwoopMirror", "AttackZigzag"],
    ["AttackDive", "AttackZigzag", "AttackHook", "AttackHookMirror"],
    ["AttackSwoop", "AttackSwoopMirror", "AttackHook", "AttackHookMirror", "AttackZigzag", "AttackDive"],
]
RETREATS = ["RetreatClimb", "RetreatClimbMirror", "RetreatSpiral"]


class Enemy:
    def __init__(self, model, spawn_time, spawn, home, entry, idle, attacks, retreats, boss=False):
        self.model, self.spawn_time, self.spawn, self.home = model, spawn_time, spawn, home
        self.entry, self.idle, self.attacks, self.retreats, self.boss = entry, idle, attacks, retreats, boss

    def xml(self):
        out = ['    <Enemy spawnTime="%.2f"%s>' % (self.spawn_time, ' type="1"' if self.boss else "")]
        out.append('      <Model Name="%s"/>' % self.model)
        out.append('      <SpawnPoint x="%g" y="%g" z="%d"/>' % (self.spawn[0], self.spawn[1], PLANE_Z))
        out.append('      <Home x="%g" y="%g" z="%d"/>' % (self.home[0], self.home[1], PLANE_Z))
        out.append('      <EntryPath Name="%s"/>' % path(self.entry))
        out.append('      <IdlePath Name="%s"/>' % path(self.idle))
        out += ['      <AttackPath Name="%s"/>' % path(a) for a in self.attacks]
        out += ['      <RetreatPath Name="%s"/>' % path(r) for r in self.retreats]
        out.append("    </Enemy>")
        return out


def clear_of_board(home):
    """Whether an enemy at home, on any idle lap, stays off the board's
    corners, and so would its mirror image: formations stay symmetric."""
    reach = lap_reach(IDLES)
    for x in (home[0], -home[0]):
        box = [(x + reach[0] + BODY[0]) * BOARD_UNIT + 500, (home[1] + reach[1] + BODY[1]) * BOARD_UNIT + 375,
               (x + reach[2] + BODY[2]) * BOARD_UNIT + 500, (home[1] + reach[3] + BODY[3]) * BOARD_UNIT + 375]
        for x0, y0, x1, y1 in BOARD:
            if box[0] < x1 and x0 < box[2] and box[1] < y1 and y0 < box[3]:
                return False
    return True


def formation(count, skip_center=False, shape=GRID):
    """Homes filled from the top row down, from the middle outwards,
    leaving out the places from which an enemy would reach the board's
    corners (the ends of the top row). A list of shapes gives each row
    its own (None, and the rows past the list, stay empty), so that one
    level can hold two formations, a V above a grid say. One stagger for
    all rows shifts every other row."""
    if isinstance(shape, list):
        rows = shape + [None] * (len(HOME_ROWS) - len(shape))
    else:
        rows = [GRID if shape == STAGGER and row % 2 == 0 else shape for row in range(len(HOME_ROWS))]
    homes = []
    for own, y in zip(rows, HOME_ROWS):
        if own is None:
            continue
        columns = SHIFTED_COLUMNS if own == STAGGER else HOME_COLUMNS
        for x in sorted(columns, key=lambda x: (abs(x), x)):
            # the V's arms rise 6 to the sides; its middle sits 5 lower
            home = (x, y - 5 + round(abs(x) / 9.0)) if own == VEE else (x, y)
            if skip_center and abs(x) < 40 and home[1] < 31:
                continue   # the boss's place
            if not clear_of_board(home):
                continue
            homes.append(home)
    return homes[:count]


def squadrons(models, homes, rank, seed, start=1.0, mixed=False, gap=2.5):
    """Enemies in squadrons of five: each squadron enters on one path, one
    ship after the other, and the squadrons follow gap seconds apart. The
    squadrons take the models in turn; mixed ones also change model from
    ship to ship."""
    enemies = []
    attacks = ATTACK_SETS[min(len(ATTACK_SETS) - 1, rank // 3)]
    for i, home in enumerate(homes):
        squad, place = divmod(i, 5)
        spawn, entry = ENTRIES[(seed + squad) % len(ENTRIES)]
        t = start + squad * gap + place * 0.35
        idle = IDLES[(seed + squad) % len(IDLES)]
        picked = [attacks[(i + k) % len(attacks)] for k in range(min(2, len(attacks)))]
        retreats = [RETREATS[(i + seed) % len(RETREATS)]] if any("Swoop" in a or "Hook" in a for a in picked) else []
        model = models[(squad + (place if mixed else 0)) % len(models)]
        enemies.append(Enemy(model, t, spawn, home, entry, idle, picked, retreats))
    return enemies


def boss(spawn_time):
    return Enemy(BOSS, spawn_time, (0, 75), BOSS_HOME, "EntryTopDive", BOSS_IDLE, [], [], boss=True)


def alien_kinds(rank):
    """The models of an alien level: one kind each for the first five, then
    two, three and four kinds mixed."""
    mixed = 1 if rank < len(ALIENS) else min(4, 2 + (rank - len(ALIENS)) // 4)
    return [ALIENS[(rank + 2 * k) % len(ALIENS)] for k in range(mixed)]


def entry_gap(rank):
    """Seconds between squadrons. Some levels bring their squadrons home
    and firing sooner: the second, which opens battles that end in a jump
    (the ship carries their damage into the next battle), and those a
    campaign meets at the end of its early battles."""
    return 1.5 if rank in (1, 4, 5, 7) else 2.5


def alien_level(rank):
    count = min(8 + 2 * rank, 30)   # 30 leave room for the boss
    shape = FORMATIONS[rank % len(FORMATIONS)]
    if rank in BOSS_RANKS:
        # the boss takes the place of BOSS_WORTH escorts
        homes = formation(count - BOSS_WORTH, skip_center=True, shape=shape)
        return squadrons(alien_kinds(rank), homes, rank, rank, gap=entry_gap(rank)) + [boss(0.5)]
    return squadrons(alien_kinds(rank), formation(count, shape=shape), rank, rank, gap=entry_gap(rank))


def levels():
    """The 20 levels by position: (title, enemies)."""
    rank_of = {level: rank for rank, level in enumerate(ALIEN_SEQUENCE)}
    out = []
    for pos in range(20):
        if pos == EMPIRE_LEVEL:
            # a V above a staggered line, which holds an odd count evenly
            homes = formation(EMPIRE_SHIPS, shape=[VEE, None, STAGGER])
            out.append(("Empire fleet", squadrons(EMPIRE, homes, 9, 3, start=0.5, mixed=True)))
        elif pos == REBEL_LEVEL:
            # a staggered line above a V, a row down, where the line is whole
            homes = formation(REBEL_SHIPS, shape=[None, STAGGER, None, VEE])
            out.append(("Rebel wave", squadrons(REBEL, homes, 7, 1, start=0.5, mixed=True)))
        elif pos == FINALE_LEVEL:
            homes = formation(30, skip_center=True, shape=VEE)
            out.append(("Finale", squadrons(ALIENS, homes, 15, 5) + [boss(0.5)]))
        elif pos == SPARE_LEVEL:
            out.append(("Spare aliens", squadrons(alien_kinds(6), formation(16, shape=STAGGER), 6, 2)))
        else:
            rank = rank_of[pos]
            out.append(("Aliens %d" % (rank + 1), alien_level(rank)))
    return out


def pack_text():
    out = ['<?xml version="1.0" ?>',
           "<!-- Made by tools/assets/make_data.py levels: every child of LevelPack is one level, by position. -->",
           "<LevelPack>"]
    for pos, (title, enemies) in enumerate(levels()):
        out.append('  <Level Position="%d" Title="%s">' % (pos, title))
        for e in enemies:
            out += e.xml()
        out.append("  </Level>")
    out.append("</LevelPack>")
    return "\n".join(out) + "\n"


def generate():
    written = []
    for name in sorted(PATHS):
        p = os.path.join(common.DATA, "paths", name + ".path")
        common.write_text(p, path_text(PATHS[name]))
        written.append(p)
    p = os.path.join(common.DATA, PACK)
    common.write_text(p, pack_text())
    written.append(p)
    return written
