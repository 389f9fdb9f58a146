"""Every shipped model reads cleanly in the ".model" format, has normals,
colours where code does not tint it, the boss parts have offsets, each is
sized for the role it plays, and draws no more triangles than its face
budget, a budget that fits its size on screen (both from the generator's
table). Also checks the budget rules on a small quad, at and past their
limits."""
import math
import os
import sys
import tempfile

import datacheck

sys.path.insert(0, os.path.join(datacheck.SOURCE, "tools", "assets"))
from datagen import models as generator  # noqa: E402

# name: (coloured, x extent range) -- ranges follow from how each is drawn:
# ship radius = x extent / 2, enemy radius = x extent / 1.8 and board icons
# at scale 6 every 40 units, goods icons at their icon scale in rows 35 apart,
# menu models unscaled in screen units.
GOODS_SCALE = {"Pumpkin": 4, "ArmorPierce": 6, "SuperBonus": 5, "Bonus1": 6, "Boss1_Teeth": 2,
               "Boss1_Eye1": 5, "IceSprayPierce": 1, "FlankBurster": 0.8, "WeaponUpgrade": 5,
               "Stinger": 1, "ShieldBoost": 3, "Boss1_Leg1": 1.5}
ROLES = {
    "Hero": (True, 6, 12),
    "HeroStinger": (False, 0.5, 3), "E1": (False, 0.5, 3), "P1": (False, 0.3, 2),
    "EnergyBlob": (True, 3, 7), "ShieldBoost": (True, 3, 7), "ArmorPierce": (True, 3, 7),
    "WeaponUpgrade": (True, 3, 7), "SuperBonus": (True, 3, 7), "Bonus1": (True, 3, 7),
    "Stinger": (True, 10, 40), "FlankBurster": (True, 10, 50), "IceSpray": (True, 10, 40),
    "IceSprayPierce": (True, 10, 40), "WingPhaser": (True, 8, 40), "WingPhaserPierce": (True, 8, 40),
    "Pumpkin": (True, 4, 10),
    "SixLegBugYellow": (True, 4, 40 / 6.0), "DarkAngel": (True, 4, 40 / 6.0), "BigFoot": (True, 4, 40 / 6.0),
    "NightLancer": (True, 4, 40 / 6.0), "MudSkipper": (True, 4, 40 / 6.0),
    "ClawCrabRed": (True, 4, 40 / 6.0), "StingWaspGreen": (True, 4, 40 / 6.0),
    "SpikeJellyPurple": (True, 4, 40 / 6.0), "HornBeetleBlue": (True, 4, 40 / 6.0),
    "Boss1_Face": (True, 15, 40), "Boss1_Eye1": (True, 3, 10), "Boss1_Eye2": (True, 3, 10),
    "Boss1_Teeth": (True, 8, 25), "Boss1_Leg1": (True, 10, 30), "Boss1_Leg2": (True, 10, 30),
    "MapleLeaf": (True, 60, 200), "NextGenKurdle": (True, 60, 200),
}
BOSS_PARTS = {"Boss1_Face", "Boss1_Eye1", "Boss1_Eye2", "Boss1_Teeth", "Boss1_Leg1", "Boss1_Leg2"}


def read_model(path):
    """Reads a model the way the game does; returns (model dict, errors)."""
    raw = open(path, "rb").read()
    errors = []
    if not raw.endswith(b"\n"):
        errors.append("last line has no line feed (it would not be read)")
    lines = raw.decode("ascii").split("\n")[:-1]
    m = {"colors": [], "vertices": [], "normals": [], "faces": [], "offset": None}
    scale = (1.0, 1.0, 1.0)
    count = 0
    i = 0

    def block(n, width, what):
        nonlocal i
        rows = []
        for _ in range(n):
            if i >= len(lines):
                errors.append("Error reading %s: line:%d (end of file)" % (what, i))
                return rows
            t = datacheck.tokens(lines[i])
            i += 1
            if len(t) < width:
                errors.append("Error reading %s: line:%d" % (what, i))
                return rows
            rows.append(t)
        return rows

    while i < len(lines):
        line = lines[i]
        i += 1
        if line.startswith("#"):
            continue
        t = datacheck.tokens(line) or [""]
        key = t[0]
        arg = lambda k: float(t[k]) if len(t) > k else 0.0  # noqa: E731
        if key == "Name":
            m["name"] = t[1] if len(t) > 1 else ""
        elif key == "Scale":
            scale = (arg(1), arg(2), arg(3))
        elif key == "Offset":
            m["offset"] = (arg(1), arg(2), arg(3))
        elif key == "Colors":
            m["colors"] = [tuple(float(x) for x in r[:3]) for r in block(int(arg(1)), 3, "colors")]
        elif key in ("Vertices", "Normals"):
            n = int(arg(1))
            if count and n != count:
                errors.append("line %d: Vertex count inconsistency!" % i)
            count = count or n
            rows = [tuple(float(x) for x in r[:3]) for r in block(count, 3, key.lower())]
            if key == "Vertices":
                m["vertices"] = [(a * scale[0], b * scale[1], c * scale[2]) for a, b, c in rows]
            else:
                m["normals"] = rows
        elif key == "Faces":
            m["faces"] = [tuple(int(x) for x in r[:6]) for r in block(int(arg(1)), 6, "faces")]
        else:
            errors.append("Syntax error: [%s] line:%d" % (key, i))
        if errors:
            break   # the game stops at the first error
    return m, errors


def triangles(faces):
    """Triangles drawn: a face with a fourth corner is a quad, two."""
    return sum(2 if f[3] else 1 for f in faces)


def check_budget(r, name, m, drawn):
    """The model's triangles against its budget, and the budget against
    the pixels it covers where it is seen largest."""
    pixels, budget = drawn
    n = triangles(m["faces"])
    r.check(n <= budget, "%s: %d triangles, over its face budget of %d" % (name, n, budget))
    ext = [max(v[k] for v in m["vertices"]) - min(v[k] for v in m["vertices"]) for k in range(2)]
    size = max(ext) * pixels
    r.check(budget <= generator.TRIANGLES_PER_PIXEL * size,
            "%s: a budget of %d triangles is more than %.1f pixels on screen show" % (name, budget, size))


# A unit square drawn as one quad: two triangles.
QUAD = ("Name Quad\nVertices 4\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n"
        "Normals 4\n0 0 1\n0 0 1\n0 0 1\n0 0 1\nFaces 1\n0 1 2 3 0 0\n")
# Pixels per unit, face budget, and the refusal wanted (None: none). At 0.2
# pixels a unit the square is 0.2 pixels wide, room for 2 triangles.
BUDGET_CASES = [
    ("a quad at its budget and at ten triangles a pixel", 0.2, 2, None),
    ("a quad over its budget", generator.BATTLE, 1, "over its face budget"),
    ("a quad's budget a triangle above ten a pixel", 0.2, 3, "more than"),
    ("a budget far above its quad", generator.BATTLE, 1000, "more than"),
]


def self_test(r):
    """The budget rules on a small model, at and past their limits."""
    with tempfile.TemporaryDirectory(prefix="drav-models-") as tmp:
        path = os.path.join(tmp, "Quad.model")
        with open(path, "w") as f:
            f.write(QUAD)
        m, errors = read_model(path)
    r.check(not errors, "the quad reads: %s" % errors)
    for what, pixels, budget, refusal in BUDGET_CASES:
        got = datacheck.Report()
        check_budget(got, "Quad", m, (pixels, budget))
        if refusal is None:
            r.check(not got.failures, "passes: %s (got %s)" % (what, got.failures))
        else:
            r.check(any(refusal in f for f in got.failures),
                    "refused: %s (got %s)" % (what, got.failures))


def main():
    r = datacheck.Report()
    self_test(r)
    drawn = {row[0]: (row[3], row[4]) for row in generator.MODELS}
    folder = os.path.join(datacheck.DATA, "models")
    present = {f[:-6] for f in os.listdir(folder) if f.endswith(".model")}
    r.check(present == set(ROLES), "model set: missing %s, extra %s" % (sorted(set(ROLES) - present), sorted(present - set(ROLES))))
    for name in sorted(present & set(ROLES)):
        m, errors = read_model(os.path.join(folder, name + ".model"))
        for e in errors:
            r.check(False, "%s: %s" % (name, e))
        coloured, lo, hi = ROLES[name]
        nv, nc = len(m["vertices"]), len(m["colors"])
        r.check(nv > 0 and len(m["faces"]) > 0, "%s: has vertices and faces" % name)
        r.check(len(m["normals"]) == nv, "%s: one normal per vertex" % name)
        r.check(all(math.sqrt(sum(c * c for c in n)) > 1e-3 for n in m["normals"]), "%s: no zero normal" % name)
        r.check((nc > 0) == coloured, "%s: %s" % (name, "has colours" if coloured else "no Colors block (tinted by code)"))
        for f in m["faces"]:
            corners = f[:3] + ((f[3],) if f[3] else ())
            if not r.check(all(0 <= c < nv for c in corners) and (not coloured or 0 <= f[5] < nc),
                           "%s: face %s indices in range" % (name, f)):
                break
        if nv:
            xs = [v[0] for v in m["vertices"]]
            ext = [max(v[k] for v in m["vertices"]) - min(v[k] for v in m["vertices"]) for k in range(3)]
            r.check(all(e > 0 for e in ext), "%s: non-zero extent %s" % (name, ext))
            r.check(lo <= max(xs) - min(xs) <= hi, "%s: x extent %.2f within %.2f..%.2f" % (name, max(xs) - min(xs), lo, hi))
            if name in GOODS_SCALE:
                size = max(ext[0], ext[1]) * GOODS_SCALE[name]
                r.check(12 <= size <= 40, "%s: icon %.1f units at scale %g fits a row" % (name, size, GOODS_SCALE[name]))
        r.check((m["offset"] is not None) == (name in BOSS_PARTS), "%s: Offset only on boss parts" % name)
        if r.check(name in drawn, "%s: has a size on screen and a face budget" % name) and nv:
            check_budget(r, name, m, drawn[name])
    legs = [read_model(os.path.join(folder, n + ".model"))[0]["offset"] for n in ("Boss1_Leg1", "Boss1_Leg2")]
    if all(legs):
        r.check(legs[0][0] < 0 < legs[1][0], "Leg1 on the left, Leg2 on the right")
    r.finish(folder)


if __name__ == "__main__":
    main()
