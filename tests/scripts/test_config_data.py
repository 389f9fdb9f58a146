"""The default configuration sets sane values and binds every action of the
table of named actions, once per trigger. (The trigger texts are checked
against the game's own key table by the unit test of the shipped data.)"""
import os

import datacheck


def check(r, raw):
    """Every check of a configuration file's bytes, its failures into r."""
    r.check(raw.endswith(b"\n"), "last line ends with a line feed (else it is dropped)")
    r.check(b"\r" not in raw, "no carriage returns")
    settings, bound, triggers = {}, set(), set()
    for n, line in enumerate(raw.decode("ascii").split("\n")[:-1], 1):
        if line.startswith("#"):
            continue
        t = datacheck.tokens(line, " \t\n\r=")
        if not t:
            continue
        if t[0] == "set":
            r.check(len(t) == 3, "line %d: set keyword value" % n)
            settings[t[1]] = t[2] if len(t) > 2 else ""
            continue
        b = datacheck.tokens(line)
        if not r.check(b[0] == "bind" and len(b) == 3, "line %d: set or bind line" % n):
            continue
        r.check(b[1] in datacheck.ACTION_NAMES, "line %d: known action %s" % (n, b[1]))
        r.check(b[2] not in triggers, "line %d: trigger %s bound once" % (n, b[2]))
        bound.add(b[1])
        triggers.add(b[2])
    r.check(not datacheck.ACTION_NAMES - bound,
            "every action bound, missing %s" % sorted(datacheck.ACTION_NAMES - bound))
    truthy = {"true", "True", "TRUE", "on", "On", "ON", "1"}
    for word in ("audio", "playMusic", "showStarfield", "showNebulas", "autofireOn"):
        r.check(settings.get(word) in truthy, "%s is on" % word)
    r.check(settings.get("fullscreen") not in truthy, "windowed")
    w, h = int(settings.get("width", "0")), int(settings.get("height", "0"))
    r.check(w > 0 and h * 4 // 3 == w, "4:3 window, got %dx%d" % (w, h))
    for word in ("musicVolume", "effectsVolume"):
        r.check(0.0 < float(settings.get(word, "0")) <= 1.0, "%s in (0, 1]" % word)
    r.check(0.0 <= float(settings.get("mouseSmooth", "-1")) <= 0.9, "mouseSmooth in range")
    r.check(0.01 < float(settings.get("mouseSensitivity", "0")) <= 1.0, "mouseSensitivity in range")
    r.check(int(settings.get("maxFPS", "-1")) >= 0, "maxFPS set")
    r.check(float(settings.get("horsePower", "0")) > 0, "horsePower set")
    r.check("allowVerticalMovement" in settings, "allowVerticalMovement set")
    r.check("skill" not in settings, "skill is never stored")


# The checks on bad files: the shipped one with a line added, and the one
# failure that line must give ("N" is the added line's number).
BAD = [
    # The same trigger again, written quoted as the game also reads it.
    (b'bind "MegaBomb" "SPACE"\n', "line N: trigger SPACE bound once"),
    (b"bind Warp W\n", "line N: known action Warp"),
    (b"bind MegaBomb\n", "line N: set or bind line"),
    (b"set width 1024 768\n", "line N: set keyword value"),
]


def main():
    path = os.path.join(datacheck.DATA, "system", "config.txt")
    raw = open(path, "rb").read()
    r = datacheck.Report()
    for line, want in BAD:
        bad = datacheck.Report()
        check(bad, raw + line)
        want = want.replace("N", str(raw.count(b"\n") + 1))
        r.check(bad.failures == [want], "added %r: refused with %r alone, got %r" % (line, want, bad.failures))
    check(r, raw)
    r.finish(path)


if __name__ == "__main__":
    main()
