"""The menu description uses only known elements, attributes and action
names, has a key item for every action that the table of named actions puts
on the key page, names configured keywords and keeps its items on the board,
measured with the menu font the way the items measure themselves."""
import os
import xml.etree.ElementTree as ET

import datacheck

COMMON = {"Position", "Text", "Info"}
KINDS = {
    "ActionItem": {"Action"},
    "KeyboardItem": {"BindingName", "KeyPosition"},
    "Menu": set(),
    "TextItem": {"Size"},
    "Bool": {"Variable"},
    "Enum": {"Variable", "Values"},
    "Float": {"Variable", "Range", "SliderOffset"},
    "LeaderBoard": set(),
    "Resolution": set(),
}
MENU_ACTIONS = {
    "NewCampaign", "NewGame", "ResetKeys", "LoadGame", "SaveGame", "LoadGameSlot",
    "SaveGameSlot", "IllegalTradeAccept", "IllegalTradeRefuse", "PlanetMenu",
    "UlegAccept", "UlegRefuse", "Quit", "ShowMap", "ShowCargo", "ShowQuests",
    "MainMenu", "KeysSetupDone",
}
# Inside the board, below its title line and above the help line.
BOARD = (100.0, 80.0, 900.0, 500.0)


BOARD_RIGHT = 900.0   # "MenuBoard" drawn at (100, 50) with scale 3.125


def sheet(name):
    """Entries of a ".data" sheet: {name: (yOffset, width, height)}."""
    out = {}
    for line in open(os.path.join(datacheck.DATA, "bitmaps", name + ".data"), encoding="latin-1").read().split("\n")[:-1]:
        head, _, tail = line.partition("[")
        nums = [int(v) for v in head.split()[:6]]
        label = tail[:-1] if tail.endswith("]") else tail
        out[label or " "] = (nums[1], nums[4], nums[5])
    return out


class Font:
    def __init__(self, name):
        self.glyphs = {k[0]: v for k, v in sheet(name).items()}
        self.line = max(y + h for y, _, h in self.glyphs.values()) + 2

    def width(self, text, scale):
        return sum(self.glyphs[c][1] for c in text if c in self.glyphs) * scale


def point(text):
    parts = text.split()
    return (float(parts[0]), float(parts[1])) if len(parts) >= 2 else None


def configured(text):
    """A configuration's keywords, the actions it binds a key to and the
    names of those keys."""
    out, keyed, keys = {}, set(), []
    for line in text.split("\n"):
        t = datacheck.tokens(line, " \t\n\r=")
        if len(t) >= 3 and t[0] == "set":
            out[t[1]] = t[2]
        if len(t) >= 3 and t[0] == "bind" and not t[2].startswith(("MOUSE", "MOTION")):
            keyed.add(t[1])
            keys.append(t[2])
    return out, keyed, keys


def layout(r, menu, where, keys):
    """Every item's drawn extent inside the board, at rest and swollen,
    with the names of the given keys."""
    font = Font("menuWhite")
    icons = sheet("menuIcons")
    shown = ["NONE!!!", "PRESS KEY", "BACKSPACE"] + keys
    r.check(font.width(menu.get("Text", ""), 0.5) + 122 <= 850, "%s: title clear of the exit icon" % where)
    for item in menu:
        name = "%s/%s %r" % (where, item.tag, item.get("Text", ""))
        text, info = item.get("Text", ""), item.get("Info", "")
        p = point(item.get("Position", "")) or (100.0, 100.0)
        r.check(122 + font.width(info, 0.7) <= BOARD_RIGHT, "%s: help line fits the board" % name)
        right = None
        if item.tag in ("ActionItem", "Menu", "TextItem", "LeaderBoard"):
            size = {"TextItem": float(item.get("Size") or 0.65), "LeaderBoard": 1.0}.get(item.tag, 1.8)
            half = font.width(text, size) / 2
            r.check(p[0] - half >= 100 and p[0] + half <= BOARD_RIGHT, "%s: label fits at size %g" % (name, size))
        elif item.tag == "Bool":
            right = p[0] + font.width(text, 0.7) + 10 + icons["Checkmark"][1] * 0.5
        elif item.tag == "Enum":
            right = p[0] + font.width(text, 0.7) + 5 + max(font.width(v, 0.7) for v in item.get("Values", "x").split())
        elif item.tag == "Float":
            offset = int(item.get("SliderOffset") or 0)
            r.check(p[0] + font.width(text, 0.7) < p[0] + 102 + offset, "%s: label clear of the knob" % name)
            right = max(p[0] + 180 + offset + icons["Slider"][1] * 1.6 / 2,
                        p[0] + 112 + offset + 140 + icons["DoubleArrow"][1] * 0.8 / 2)
        elif item.tag == "Resolution":
            right = p[0] + font.width(text, 0.7) + 165
        elif item.tag == "KeyboardItem":
            k = point(item.get("KeyPosition", "")) or (100.0, 100.0)
            r.check(p[0] + font.width(text, 0.7) < k[0], "%s: label clear of the key name" % name)
            widest = max(font.width(key, 1.0) for key in shown)
            right = k[0] + widest + widest * 0.1 / 2   # swells to 1.1 about its centre
        if right is not None:
            r.check(right <= BOARD_RIGHT, "%s: reaches x %.0f, inside the board" % (name, right))
        if item.tag == "Menu":
            layout(r, item, where + "/" + text, keys)


def check(r, top, config_text):
    """Every check of a menu description's root element against a
    configuration's text, its failures into r."""
    r.check(top.tag == "Menu", "top element is Menu")
    config, keyed, keys = configured(config_text)
    page = {a.name for a in datacheck.ACTIONS if a.page is not None}
    seen, bound = set(), set()

    def walk(menu, where):
        r.check(menu.get("Text", "") != "", "%s has a title" % where)
        r.check(len(menu) > 0, "%s has items" % where)
        for item in menu:
            name = "%s/%s %r" % (where, item.tag, item.get("Text", ""))
            if not r.check(item.tag in KINDS, "%s: known element" % name):
                continue
            seen.add(item.tag)
            extra = set(item.attrib) - COMMON - KINDS[item.tag]
            r.check(not extra, "%s: unknown attributes %s" % (name, sorted(extra)))
            p = point(item.get("Position", ""))
            if r.check(p is not None, "%s: Position has x and y" % name):
                r.check(BOARD[0] <= p[0] <= BOARD[2] and BOARD[1] <= p[1] <= BOARD[3],
                        "%s: Position %s on the board" % (name, p))
            if item.tag == "ActionItem":
                r.check(item.get("Action") in MENU_ACTIONS, "%s: known action %s" % (name, item.get("Action")))
            elif item.tag == "KeyboardItem":
                b = item.get("BindingName")
                r.check(b in page, "%s: an action of the key page %s" % (name, b))
                r.check(b not in bound, "%s: %s listed once" % (name, b))
                r.check(b in keyed, "%s: the default configuration binds a key to %s" % (name, b))
                bound.add(b)
                k = point(item.get("KeyPosition", ""))
                r.check(k is not None and p is not None and k[0] - p[0] >= 150 and k[0] < BOARD[2] - 150,
                        "%s: key name right of the label and on the board" % name)
            elif item.tag in ("Bool", "Enum", "Float"):
                var = item.get("Variable", "")
                r.check(var in config, "%s: keyword %s is in the default configuration" % (name, var))
                if item.tag == "Enum":
                    values = item.get("Values", "").split()
                    r.check(len(values) >= 2, "%s: at least two values" % name)
                    r.check(config.get(var) in values, "%s: configured %s is one of %s" % (name, config.get(var), values))
                if item.tag == "Float":
                    lo_hi = [float(v) for v in item.get("Range", "").split()[:2]]
                    if r.check(len(lo_hi) == 2 and lo_hi[0] < lo_hi[1], "%s: Range lo hi" % name) and var in config:
                        r.check(lo_hi[0] <= float(config[var]) <= lo_hi[1], "%s: configured value in range" % name)
            elif item.tag == "Menu":
                walk(item, where + "/" + item.get("Text", ""))

    walk(top, top.get("Text", "Menu"))
    layout(r, top, top.get("Text", "Menu"), keys)
    r.check(seen == set(KINDS), "every item kind used, missing %s" % sorted(set(KINDS) - seen))
    r.check(bound == page, "a key item for every action of the key page: missing %s, not on it %s"
            % (sorted(page - bound), sorted(bound - page)))


def main():
    path = os.path.join(datacheck.DATA, "system", "Menu.xml")
    top = ET.parse(path).getroot()
    config_text = open(os.path.join(datacheck.DATA, "system", "config.txt")).read()
    r = datacheck.Report()
    # The shipped menu against a configuration that binds the key page's
    # first action to a mouse button only: its item alone is refused.
    first = min((a for a in datacheck.ACTIONS if a.page is not None), key=lambda a: a.page).name
    mouse_only = "".join(line + "\n" for line in config_text.split("\n")[:-1]
                         if datacheck.tokens(line)[:2] != ["bind", first]) + "bind %s MOUSEBUTTON1\n" % first
    bad = datacheck.Report()
    check(bad, top, mouse_only)
    want = ": the default configuration binds a key to " + first
    r.check(len(bad.failures) == 1 and bad.failures[0].endswith(want),
            "%s bound to a mouse button only: refused with %r alone, got %r" % (first, want, bad.failures))
    check(r, top, config_text)
    r.finish(path)


if __name__ == "__main__":
    main()
