"""The menu description uses only known elements, attributes and action
names, binds every keyboard action, names configured keywords and keeps its
items on the board."""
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


def point(text):
    parts = text.split()
    return (float(parts[0]), float(parts[1])) if len(parts) >= 2 else None


def configured():
    path = os.path.join(datacheck.DATA, "system", "config.txt")
    out = {}
    for line in open(path).read().split("\n"):
        t = datacheck.tokens(line, " \t\n\r=")
        if len(t) >= 3 and t[0] == "set":
            out[t[1]] = t[2]
    return out


def main():
    r = datacheck.Report()
    path = os.path.join(datacheck.DATA, "system", "Menu.xml")
    top = ET.parse(path).getroot()
    r.check(top.tag == "Menu", "top element is Menu")
    config = configured()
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
                r.check(b in datacheck.ACTIONS and b != "Motion", "%s: bindable action %s" % (name, b))
                r.check(b not in bound, "%s: %s listed once" % (name, b))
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
    r.check(seen == set(KINDS), "every item kind used, missing %s" % sorted(set(KINDS) - seen))
    wanted = datacheck.ACTIONS - {"Motion"}
    r.check(bound == wanted, "a key item for every keyboard action, missing %s" % sorted(wanted - bound))
    r.finish(path)


if __name__ == "__main__":
    main()
