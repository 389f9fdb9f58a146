"""The shipped level pack and its flight paths: the pack is found by its
name, its levels are counted the way TinyXML counts child nodes, every
model and path an enemy names exists and loads, and the flights keep the
rules that bring every enemy home.

Also checks the checker: a table of broken packs and paths, each of which
must be refused for the reason given."""
import math
import os
import re
import sys
import tempfile
from xml.dom import minidom

import datacheck
import test_image_data
import test_model_data

SCALE = 0.15          # what the game scales a loaded path by
VIEW_X, VIEW_Y = 66.7, 50.0
ATTACK_HOME_Y, RETREAT_HOME_Y = -60.0, 60.0   # where the game sends an enemy home
MAX_ENEMIES = 300     # records of the "Enemies" particle group
LEVELS = 20
EMPIRE_LEVEL, REBEL_LEVEL, FINALE_LEVEL = 1, 10, 19
ALIEN_SEQUENCE = [2, 7, 11, 6, 9, 13, 0, 16, 5, 4, 15, 12, 3, 8, 14, 17]
# A campaign's first twelve battles start their alien waves at most two
# entries into the order and bring at most six; the boss must come where
# they reach.
BOSS_REACH = range(5, 8)
ALIENS = {"SixLegBugYellow", "ClawCrabRed", "StingWaspGreen", "SpikeJellyPurple", "HornBeetleBlue"}
ROLE_MODELS = {"alien": ALIENS, "empire": {"DarkAngel", "NightLancer"}, "rebel": {"BigFoot", "MudSkipper"}}
SQUADRON = 5          # ships that enter one after the other on one path
HOME_ROWS = {40, 33, 26, 19, 12}   # heights of the straight formation rows
# Variety: no alien kind fills more than this share of the alien levels,
# and the later half of the alien order mixes kinds within each level.
MOST_OF_ONE_KIND = 0.35
BOSS_WORTH = 16       # escorts a boss counts for where levels ramp up
BOSS_PARTS = ["_Leg1", "_Leg2", "_Eye1", "_Eye2", "_Face", "_Teeth"]

# The heads-up display on its overlay (1000 by 750, origin at the bottom
# left), which meets the battle plane at 7.5 units to a play unit. Its
# numbers are taken as wide as they grow, "#" standing for the widest
# digit: points to seven digits, kills to five, waves to two (99 at the
# cloaked planet). Texts: what, font, scale, text, x, y, centred.
OVERLAY_UNIT, OVERLAY_MIDDLE = 7.5, (500.0, 375.0)
BOARD_TEXTS = [
    ("POINTS:", "vipnaUpper", 0.48, "POINTS:", 5, 725, False),
    ("KILLS:", "vipnaUpper", 0.48, "KILLS:", 5, 700, False),
    ("points", "vipnaUpper", 0.48, "#######", 100, 725, False),
    ("kills", "vipnaUpper", 0.48, "#####", 100, 700, False),
    ("energy", "vipnaUpper", 0.48, "###", 45, 13, False),
    ("shield", "vipnaUpper", 0.48, "###", 45, 45, False),
    ("alien waves", "vipnaUpper", 0.48, "##", 900, 690, True),
    ("Empire waves", "vipnaUpper", 0.48, "##", 940, 690, True),
    ("Rebel waves", "vipnaUpper", 0.48, "##", 980, 690, True),
    ("frame rate", "arial-small", 0.6, "###.#", 3, 70, False),
]
BOARD_BARS = [("energy bar", 45, 15, 142, 33), ("shield bar", 45, 47, 142, 65)]
# Spinning icons: model, x, y, scale. The equipment fills the bottom right
# from x 975 leftwards, 45 apart, each held item one place further in;
# model, icon scale and whether its count shows at y 40.
BOARD_ICONS = [("EnergyBlob", 22, 22, 4.5), ("ShieldBoost", 22, 50, 4.5),
               ("SixLegBugYellow", 900, 730, 6), ("DarkAngel", 940, 730, 6), ("BigFoot", 980, 730, 6)]
EQUIPMENT = [("IceSprayPierce", 1.0, False), ("FlankBurster", 0.8, False),
             ("WeaponUpgrade", 5.0, True), ("Stinger", 1.0, True)]


def is_pack(name):
    """A level pack: the first occurrence of "Pack.xml" ends the name."""
    i = name.find("Pack.xml")
    return i >= 0 and i == len(name) - 8


def tinyxml_children(node):
    """Child nodes as TinyXML keeps them: white-space-only text is dropped,
    every other node (element, comment, text, CDATA, instruction) counts."""
    out = []
    for c in node.childNodes:
        if c.nodeType == c.TEXT_NODE and not c.data.strip():
            continue
        out.append(c)
    return out


def read_path(text):
    """Control points of a ".path" text as the curve reader takes them, or
    an error."""
    lines = text.split("\n")
    try:
        int(lines[0].split()[0])
        segments = int(lines[1].split()[0])
    except (IndexError, ValueError):
        return None, "no points-per-segment or segment count"
    if segments < 1:
        return None, "%d segments" % segments
    points = []
    for k in range(3 * segments + 1):
        row = lines[2 + k].split() if 2 + k < len(lines) else []
        try:
            p = [float(v) for v in row[:3]]
        except ValueError:
            p = []
        if len(p) != 3:
            return None, "control point %d is not x y z" % k
        points.append(p)
    return points, None


def bezier(points, t, derivative=False):
    k = min(int(math.floor(t)), (len(points) - 1) // 3 - 1)
    u = t - k
    p0, p1, p2, p3 = points[3 * k:3 * k + 4]
    if derivative:
        w = (-3 * (1 - u) ** 2, 3 * (1 - u) ** 2 - 6 * u * (1 - u), 6 * u * (1 - u) - 3 * u * u, 3 * u * u)
    else:
        w = ((1 - u) ** 3, 3 * u * (1 - u) ** 2, 3 * u * u * (1 - u), u ** 3)
    return [sum(w[i] * (p0, p1, p2, p3)[i][a] for i in range(4)) for a in range(2)]


class Path:
    """A loaded path in play units, starting at the origin."""

    def __init__(self, points):
        origin = points[0]
        self.points = [[(p[a] - origin[a]) * SCALE for a in range(3)] for p in points]
        self.segments = (len(points) - 1) // 3
        self.end = self.points[-1]

    def samples(self, step=0.125):
        n = int(self.segments / step)
        return [bezier(self.points, i * step) for i in range(n + 1)]

    def flat_tangent(self):
        """A parameter where the flight direction cannot be had, or None."""
        for i in range(4 * self.segments + 1):
            t = i / 4.0
            d = bezier(self.points, t, True)
            if math.hypot(d[0], d[1]) < 1e-3:
                return t
        return None


class Checker:
    def __init__(self, data, report):
        self.data, self.r = data, report
        self.paths, self.radii, self.extents, self.boxes = {}, {}, {}, None

    def path(self, name):
        if name not in self.paths:
            f = os.path.join(self.data, name + ".path")
            if not self.r.check(os.path.isfile(f), "path %s exists" % name):
                self.paths[name] = None
                return None
            points, err = read_path(open(f).read())
            self.r.check(err is None, "path %s loads: %s" % (name, err))
            p = Path(points) if points else None
            if p:
                t = p.flat_tangent()
                self.r.check(t is None, "path %s has a flight direction everywhere (none at %s)" % (name, t))
            self.paths[name] = p
        return self.paths[name]

    def model(self, name):
        """Collision circles (x, y offset, radius) of a model, or None."""
        if name in self.radii:
            return self.radii[name]
        parts = [name + s for s in BOSS_PARTS] if name == "Boss1" else [name]
        circles, corners = [], []
        for part in parts:
            f = os.path.join(self.data, "models", part + ".model")
            if not self.r.check(os.path.isfile(f), "model %s exists" % part):
                circles = None
                break
            m, errors = test_model_data.read_model(f)
            if not self.r.check(not errors and m["vertices"], "model %s loads: %s" % (part, errors)):
                circles = None
                break
            xs = [v[0] for v in m["vertices"]]
            off = m["offset"] or (0.0, 0.0, 0.0)
            circles.append((off[0], off[1], (max(xs) - min(xs)) / 1.8))
            corners += [[off[a] + v[a] for a in range(3)] for v in m["vertices"]]
        self.radii[name] = circles
        if circles:
            self.extents[name] = [(min(c[a] for c in corners), max(c[a] for c in corners)) for a in range(3)]
        return circles

    def board(self):
        """Where the heads-up display writes and draws: (what, x0, y0, x1,
        y1) in overlay units."""
        if self.boxes is not None:
            return self.boxes
        self.boxes = list(BOARD_BARS)
        fonts = {}
        for what, font, scale, text, x, y, centre in BOARD_TEXTS + self.equipment_counts():
            if font not in fonts:
                raw = open(os.path.join(self.data, "bitmaps", font + ".data"), "rb").read()
                entries, _ = test_image_data.parse_data(raw)
                fonts[font] = test_image_data.first_chars({e[0]: e for e in entries})
            glyphs = fonts[font]
            digit = max("0123456789", key=lambda c: glyphs[c][4] if c in glyphs else 0)
            w = test_image_data.width(glyphs, text.replace("#", digit), scale)
            x0 = x - w / 2.0 if centre else x
            self.boxes.append((what, x0, y, x0 + w, y + test_image_data.line_height(glyphs) * scale))
        # An icon spins about its middle: it stays within its farthest vertex.
        for what, model, x, y, scale in self.icons():
            m, errors = test_model_data.read_model(os.path.join(self.data, "models", model + ".model"))
            if self.r.check(not errors and m["vertices"], "board icon %s loads: %s" % (model, errors)):
                reach = scale * max(math.sqrt(sum(c * c for c in v)) for v in m["vertices"])
                self.boxes.append((what, x - reach, y - reach, x + reach, y + reach))
        return self.boxes

    @staticmethod
    def icons():
        out = [("%s icon" % model, model, x, y, scale) for model, x, y, scale in BOARD_ICONS]
        for k, (model, scale, _) in enumerate(EQUIPMENT):
            out += [("%s icon at x %d" % (model, 975 - 45 * j), model, 975 - 45 * j, 22, scale)
                    for j in range(k + 1)]
        return out

    @staticmethod
    def equipment_counts():
        return [("%s count at x %d" % (model, 975 - 45 * j), "vipnaUpper", 0.48, "##", 975 - 45 * j, 40, True)
                for k, (model, _, counted) in enumerate(EQUIPMENT) if counted for j in range(k + 1)]

    def footprint(self, model, home, idle):
        """Where the enemy at home, flying its idle lap, shows on the
        overlay: [x0, x1, y0, y1], or None without its model or lap."""
        extent = self.extents.get(model)
        if not extent or not idle:
            return None
        lap = idle.samples(0.0625)
        span = [[home[a] + min(p[a] for p in lap) + extent[a][0], home[a] + max(p[a] for p in lap) + extent[a][1]]
                for a in range(2)]
        # What stands out of the plane towards the viewer looks larger: its
        # edges move away from the middle of the view.
        grow = 100.0 / (100.0 - max(0.0, extent[2][1]))
        box = []
        for a, (lo, hi) in enumerate(span):
            box += [OVERLAY_MIDDLE[a] + OVERLAY_UNIT * min(lo, lo * grow),
                    OVERLAY_MIDDLE[a] + OVERLAY_UNIT * max(hi, hi * grow)]
        return box

    def clear_of_board(self, where, model, home, idle):
        """The enemy at home, flying its idle lap, covers none of the board;
        a failure names every part of it that it covers."""
        box = self.footprint(model, home, idle)
        if not box:
            return
        hits = [what for what, x0, y0, x1, y1 in self.board()
                if box[0] < x1 and x0 < box[1] and box[2] < y1 and y0 < box[3]]
        self.r.check(not hits, "%s: home %s with its idle lap clear of the display's %s "
                     "(x %.0f..%.0f, y %.0f..%.0f on the overlay)"
                     % (where, home, ", ".join(hits), box[0], box[1], box[2], box[3]))

    def enemy(self, where, e):
        r = self.r
        get = lambda tag: next(iter(e.getElementsByTagName(tag)), None)  # noqa: E731
        try:
            spawn_time = float(e.getAttribute("spawnTime"))
        except ValueError:
            r.check(False, "%s: spawnTime is a number" % where)
            return None
        r.check(spawn_time >= 0, "%s: spawn time %g not negative" % (where, spawn_time))
        r.check(e.getAttribute("type") in ("", "1"), "%s: type is 1 or absent" % where)
        boss = e.getAttribute("type") == "1"
        model_el, spawn_el, home_el = get("Model"), get("SpawnPoint"), get("Home")
        entry_el, idle_el = get("EntryPath"), get("IdlePath")
        if not r.check(all((model_el, spawn_el, home_el, entry_el, idle_el)),
                       "%s: Model, SpawnPoint, Home, EntryPath and IdlePath" % where):
            return None
        model = model_el.getAttribute("Name")
        r.check(boss == (model == "Boss1"), "%s: type 1 exactly for the boss model" % where)
        circles = self.model(model)
        try:
            spawn = [float(spawn_el.getAttribute(a)) for a in "xy"]
            home = [float(home_el.getAttribute(a)) for a in "xy"]
        except ValueError:
            r.check(False, "%s: SpawnPoint and Home have numbers x and y" % where)
            return None
        r.check(abs(spawn[0]) > VIEW_X or abs(spawn[1]) > VIEW_Y, "%s: spawn point %s outside the view" % (where, spawn))
        entry = self.path(entry_el.getAttribute("Name"))
        idle = self.path(idle_el.getAttribute("Name"))
        attacks = [self.path(a.getAttribute("Name")) for a in e.getElementsByTagName("AttackPath")]
        retreats = [self.path(a.getAttribute("Name")) for a in e.getElementsByTagName("RetreatPath")]
        if entry:
            end = (spawn[0] + entry.end[0], spawn[1] + entry.end[1])
            r.check(abs(end[0]) <= VIEW_X and abs(end[1]) <= VIEW_Y, "%s: entry ends in view at %s" % (where, end))
        if idle:
            r.check(math.hypot(*idle.end[:2]) < 1e-3, "%s: idle path %s ends where it starts" % (where, idle_el.getAttribute("Name")))
            for x, y in idle.samples():
                if not r.check(abs(home[0] + x) <= VIEW_X - 4 and abs(home[1] + y) <= VIEW_Y - 4,
                               "%s: home %s with its idle lap in view" % (where, home)):
                    break
            self.clear_of_board(where, model, home, idle)
        for a in filter(None, attacks):
            y1 = home[1] + a.end[1]
            r.check(y1 < -VIEW_Y, "%s: attack ends below the view (y %.1f)" % (where, y1))
            if y1 >= ATTACK_HOME_Y:
                ok = [rt for rt in retreats if rt]
                r.check(bool(ok), "%s: an attack ending at y %.1f needs a retreat" % (where, y1))
                for rt in ok:
                    r.check(y1 + rt.end[1] > RETREAT_HOME_Y, "%s: retreat from y %.1f ends above the view" % (where, y1))
        for rt in filter(None, retreats):
            r.check(rt.end[1] > 0, "%s: retreat climbs" % where)
        return {"model": model, "home": home, "circles": circles, "boss": boss,
                "entry": entry_el.getAttribute("Name"),
                "attacks": {a.getAttribute("Name") for a in e.getElementsByTagName("AttackPath")}}

    def apart(self, where, enemies):
        for i, a in enumerate(enemies):
            for b in enemies[i + 1:]:
                if not a["circles"] or not b["circles"]:
                    continue
                for ax, ay, ar in a["circles"]:
                    for bx, by, br in b["circles"]:
                        d = math.hypot(a["home"][0] + ax - b["home"][0] - bx, a["home"][1] + ay - b["home"][1] - by)
                        if not self.r.check(d >= ar + br, "%s: homes %s and %s apart (%.1f < %.1f)"
                                            % (where, a["home"], b["home"], d, ar + br)):
                            return

    def pack(self, name):
        """Checks one pack; its levels as lists of enemy summaries."""
        r = self.r
        doc = minidom.parse(os.path.join(self.data, name))
        packs = [n for n in doc.childNodes if n.nodeType == n.ELEMENT_NODE and n.tagName == "LevelPack"]
        if not r.check(bool(packs), "%s: has a LevelPack element" % name):
            return []
        nodes = tinyxml_children(packs[0])
        r.check(len(nodes) == LEVELS, "%s: %d child nodes, %d wanted" % (name, len(nodes), LEVELS))
        levels = []
        for pos, level in enumerate(nodes):
            if not r.check(level.nodeType == level.ELEMENT_NODE, "%s: child %d is an element, not %s"
                           % (name, pos, level.__class__.__name__)):
                levels.append([])
                continue
            children = tinyxml_children(level)
            r.check(all(c.nodeType == c.ELEMENT_NODE for c in children), "level %d: only enemy elements" % pos)
            enemies = [self.enemy("level %d enemy %d" % (pos, i), c)
                       for i, c in enumerate(children) if c.nodeType == c.ELEMENT_NODE]
            enemies = [e for e in enemies if e]
            r.check(0 < len(enemies) <= MAX_ENEMIES, "level %d: %d enemies (1 to %d)" % (pos, len(enemies), MAX_ENEMIES))
            self.apart("level %d" % pos, enemies)
            levels.append(enemies)
        return levels

    def fleet(self, side, enemies):
        """A fleet level mixes its models within squadrons and holds more
        than one formation: straight rows (a grid, or staggered) and a bent
        one (a V, whose homes leave the row heights)."""
        squads = [enemies[i:i + SQUADRON] for i in range(0, len(enemies), SQUADRON)]
        mixed = [s for s in squads if len({e["entry"] for e in s}) == 1 and len({e["model"] for e in s}) >= 2]
        self.r.check(len(mixed) >= 2, "the %s flies mixed squadrons (%d)" % (side, len(mixed)))
        bent = [e for e in enemies if round(e["home"][1]) not in HOME_ROWS]
        straight = [e for e in enemies if round(e["home"][1]) in HOME_ROWS]
        self.r.check(bool(bent) and bool(straight), "the %s holds more than one formation" % side)

    def roles(self, levels):
        r = self.r
        if len(levels) != LEVELS:
            return
        models = [{e["model"] for e in lv} for lv in levels]
        r.check(models[EMPIRE_LEVEL] == ROLE_MODELS["empire"], "level 1 is the Empire fleet: %s" % models[EMPIRE_LEVEL])
        r.check(models[REBEL_LEVEL] == ROLE_MODELS["rebel"], "level 10 is the Rebel wave: %s" % models[REBEL_LEVEL])
        r.check("Boss1" in models[FINALE_LEVEL], "level 19, the finale, brings the boss")
        for pos, side in ((EMPIRE_LEVEL, "Empire fleet"), (REBEL_LEVEL, "Rebel wave")):
            self.fleet(side, levels[pos])
        for pos in set(range(LEVELS)) - {EMPIRE_LEVEL, REBEL_LEVEL}:
            r.check(models[pos] <= ROLE_MODELS["alien"] | {"Boss1"}, "level %d is aliens: %s" % (pos, models[pos]))
        ramp = [(sum(BOSS_WORTH if e["boss"] else 1 for e in levels[p]),
                 len(set().union(*[e["attacks"] for e in levels[p]]))) for p in ALIEN_SEQUENCE]
        for k in range(1, len(ramp)):
            r.check(ramp[k][0] >= ramp[k - 1][0] and ramp[k][1] >= ramp[k - 1][1],
                    "alien levels ramp in the order they are played: %s then %s" % (ramp[k - 1], ramp[k]))
        aliens = [e["model"] for p in ALIEN_SEQUENCE for e in levels[p] if not e["boss"]]
        for kind in sorted(ALIENS):
            share = aliens.count(kind) / max(1, len(aliens))
            r.check(0 < share <= MOST_OF_ONE_KIND, "alien levels are varied: %s is %.0f%% of the aliens"
                    % (kind, 100 * share))
        for p in ALIEN_SEQUENCE[len(ALIEN_SEQUENCE) // 2:]:
            r.check(len(models[p] - {"Boss1"}) >= 2, "later alien level %d mixes kinds: %s" % (p, models[p]))
        met = [k for k, p in enumerate(ALIEN_SEQUENCE) if "Boss1" in models[p]]
        r.check(any(k in BOSS_REACH for k in met), "the boss comes late in the alien order: at %s" % met)


def check_data(data):
    """All failures for a data directory."""
    r = datacheck.Report()
    names = []
    for folder, _, files in os.walk(data):
        for f in files:
            names.append(os.path.relpath(os.path.join(folder, f), data).replace(os.sep, "/"))
    packs = sorted(n for n in names if is_pack(n))
    c = Checker(data, r)
    if r.check(len(packs) == 1, "one level pack, found %s" % packs):
        c.roles(c.pack(packs[0]))
    return r.failures


def one_kind_level(text, pos):
    """The pack with every alien of level pos made SixLegBugYellow."""
    head, rest = text.split('<Level Position="%d"' % pos, 1)
    level, tail = rest.split("</Level>", 1)
    level = re.sub('Name="(%s)"' % "|".join(ALIENS), 'Name="SixLegBugYellow"', level)
    return head + '<Level Position="%d"' % pos + level + "</Level>" + tail


def flat_fleet(text):
    """The pack with the Empire fleet's homes all put on the top row."""
    head, rest = text.split('<Level Position="%d"' % EMPIRE_LEVEL, 1)
    level, tail = rest.split("</Level>", 1)
    level = re.sub(r'<Home x="([^"]*)" y="[^"]*"', r'<Home x="\1" y="40"', level)
    return head + '<Level Position="%d"' % EMPIRE_LEVEL + level + "</Level>" + tail


def first_enemy_home(text, x, y):
    """The pack with its first enemy a ClawCrabRed circling at home (x, y):
    the model and lap that the board's fixtures were measured with."""
    head, rest = text.split("<Enemy ", 1)
    enemy, tail = rest.split("</Enemy>", 1)
    enemy = re.sub(r'<Model Name="[^"]*"', '<Model Name="ClawCrabRed"', enemy)
    enemy = re.sub(r'<IdlePath Name="[^"]*"', '<IdlePath Name="paths/IdleCircle"', enemy)
    enemy = re.sub(r'<Home x="[^"]*" y="[^"]*"', '<Home x="%g" y="%g"' % (x, y), enemy)
    return head + "<Enemy " + enemy + "</Enemy>" + tail


def self_test(r):
    """The checker refuses what it must, on small broken copies."""
    names = [("levelpacks/BasicPack.xml", True), ("MyPack.xml", True), ("Pack.xml.bak", False),
             ("a/Pack.xml/bPack.xml", False), ("ack.xml", False), ("Pack.xml", True)]
    for name, want in names:
        r.check(is_pack(name) == want, "pack name %s: %s" % (name, want))

    good = os.path.join(datacheck.DATA, "levelpacks", "OrbitPack.xml")
    text = open(good).read()
    breaks = [
        ("a comment among the levels", lambda t: t.replace("<Level ", "<!-- x --><Level ", 1), "child nodes"),
        ("a missing path", lambda t: t.replace('"paths/IdleSway"', '"paths/NoSuchPath"', 1), "path paths/NoSuchPath exists"),
        ("a spawn point in view", lambda t: re.sub(r'<SpawnPoint x="[^"]*" y="[^"]*"', '<SpawnPoint x="0" y="0"', t, count=1),
         "outside the view"),
        ("a home under the points and kills", lambda t: re.sub(r'<Home x="[^"]*" y="[^"]*"', '<Home x="-54" y="40"', t, count=1),
         "clear of the display's"),
        ("a home under the waves to come", lambda t: re.sub(r'<Home x="[^"]*" y="[^"]*"', '<Home x="54" y="40"', t, count=1),
         "clear of the display's"),
        # Its lap's left edge 4 overlay units into the points' seventh digit,
        # clear of the kills: refused only while the points are seven digits
        # wide.
        ("a home beside a seven-digit score", lambda t: first_enemy_home(t, -38, 40),
         "clear of the display's points ("),
        # Its lap's right edge 4 overlay units into the icon of a fourth piece
        # of equipment, the last of the row.
        ("a home under the outermost equipment icon", lambda t: first_enemy_home(t, 38.5, -43),
         "Stinger icon at x 840"),
        ("a missing model", lambda t: t.replace('Name="DarkAngel"', 'Name="NoModel"', 1), "model NoModel exists"),
        ("two levels too many", lambda t: t.replace("</LevelPack>", "<Level/><Level/></LevelPack>"), "child nodes"),
        ("an open idle path", None, "ends where it starts"),
        ("a flat attack", None, "attack ends below the view"),
        ("one alien kind everywhere", lambda t: re.sub('Name="(%s)"' % "|".join(ALIENS), 'Name="SixLegBugYellow"', t),
         "alien levels are varied"),
        ("a late level of one kind", lambda t: one_kind_level(t, ALIEN_SEQUENCE[-1]), "mixes kinds"),
        ("a ship model among the aliens", lambda t: t.replace('Name="ClawCrabRed"', 'Name="DarkAngel"', 1), "is aliens"),
        ("a Rebel wave of one model", lambda t: t.replace('Name="MudSkipper"', 'Name="BigFoot"'), "is the Rebel wave"),
        ("an Empire fleet of one model", lambda t: t.replace('Name="NightLancer"', 'Name="DarkAngel"'),
         "flies mixed squadrons"),
        ("an Empire fleet in one formation", lambda t: flat_fleet(t), "holds more than one formation"),
    ]
    for what, edit, reason in breaks:
        with tempfile.TemporaryDirectory(prefix="drav-levels-") as tmp:
            for shared in ("models", "bitmaps"):
                os.symlink(os.path.join(datacheck.DATA, shared), os.path.join(tmp, shared))
            os.makedirs(os.path.join(tmp, "levelpacks"))
            paths = os.path.join(tmp, "paths")
            os.makedirs(paths)
            for f in os.listdir(os.path.join(datacheck.DATA, "paths")):
                body = open(os.path.join(datacheck.DATA, "paths", f)).read()
                if what == "an open idle path" and f == "IdleSway.path":
                    body = body.rstrip("\n").rsplit("\n", 1)[0] + "\n5.0 0.0 0.0\n"
                if what == "a flat attack" and f == "AttackDive.path":
                    lines = body.split("\n")
                    body = "\n".join(lines[:2] + ["%s 0.0 0.0" % l.split()[0] for l in lines[2:] if l]) + "\n"
                open(os.path.join(paths, f), "w").write(body)
            open(os.path.join(tmp, "levelpacks", "OrbitPack.xml"), "w").write(edit(text) if edit else text)
            failures = check_data(tmp)
            r.check(any(reason in f for f in failures), "refused: %s (got %s)" % (what, failures[:3]))


def main():
    r = datacheck.Report()
    for f in check_data(datacheck.DATA):
        r.check(False, f)
    self_test(r)
    r.finish(os.path.join(datacheck.DATA, "levelpacks"))


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    main()
