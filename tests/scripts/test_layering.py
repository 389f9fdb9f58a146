"""Every #include of the game's code against the layers of cmake/layers.txt:
a file includes its own layer and the layers below it, never one above.
Inside the game layer its folders stand in the order of their line, and an
include of a folder further along that line is allowed only as a line of
cmake/upward-includes.txt ("FILE HEADER"); a line that no include uses any
more fails too, so the list stays exact."""
import os
import re
import sys
import tempfile

SOURCE = os.environ.get("DRAV_SOURCE_DIR") or os.path.abspath(
    os.path.join(os.path.dirname(__file__), "..", ".."))
INCLUDE = re.compile(r'^\s*#\s*include\s*(["<])([^">]+)[">]')
GAME = "game"
ALLOW_FILE = "cmake/upward-includes.txt"


def read_layers(path):
    """[(layer, [folders])] from the bottom up."""
    layers = []
    with open(path) as f:
        for line in f:
            m = re.match(r"^([a-z]+):(.*)$", line)
            if m:
                layers.append((m.group(1), m.group(2).split()))
    return layers


def read_allowed(path):
    """{(file, header): line number} of the allow-list."""
    allowed = {}
    with open(path) as f:
        for n, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            assert len(words) == 2, "%s:%d: expected \"FILE HEADER\", got %r" % (path, n, line)
            allowed[(words[0], words[1])] = n
    return allowed


def folder_of(path, level):
    """The longest layer folder that path lies in, or None."""
    best = None
    for folder in level:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def violations(root, layers, allowed=None):
    """(list of faults, set of allow-list entries used)."""
    allowed = allowed or {}
    level = {}
    for i, (layer, folders) in enumerate(layers):
        for rank, folder in enumerate(folders):
            level[folder] = (i, layer, rank)
    found = []
    used = set()
    for folder, (own, own_layer, own_rank) in sorted(level.items()):
        top = os.path.join(root, folder)
        for dirpath, dirs, files in os.walk(top):
            # A subfolder that is a layer folder of its own is checked as that.
            dirs[:] = sorted(d for d in dirs
                             if os.path.relpath(os.path.join(dirpath, d), root) not in level)
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root)
                with open(path, errors="replace") as f:
                    for n, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        quoted, target = m.group(1) == '"', m.group(2)
                        head = folder_of(target, level)
                        if head:
                            there, there_layer, there_rank = level[head]
                            if there > own:
                                found.append("%s:%d: %s (layer %s) includes %s of layer %s above it"
                                             % (rel, n, folder, own_layer, target, there_layer))
                            elif there == own and own_layer == GAME and there_rank > own_rank:
                                if (rel, target) in allowed:
                                    used.add((rel, target))
                                else:
                                    found.append(
                                        "%s:%d: %s includes %s, further along the game's line in "
                                        "cmake/layers.txt; if it is meant, add this line to %s:\n"
                                        "    %s %s" % (rel, n, folder, target, ALLOW_FILE, rel, target))
                        elif quoted:
                            # Our headers are named by their folder; anything
                            # else quoted is outside the layers (tests, tools).
                            found.append("%s:%d: %s is not a header of a layer" % (rel, n, target))
    for entry, n in sorted(allowed.items(), key=lambda e: e[1]):
        if entry not in used:
            found.append("%s:%d: %s %s is no include against the game's order (any more); "
                         "remove the line" % (ALLOW_FILE, n, entry[0], entry[1]))
    return found


def write(root, name, text):
    path = os.path.join(root, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


# The checker itself, on a small tree: which includes it must refuse.
CASES = [
    ("foundation/A.cpp", '#include "foundation/B.h"', False),
    ("render/A.cpp", '#include "foundation/B.h"', False),
    ("shell/A.cpp", '#include "render/B.h"', False),
    ("shell/A.cpp", '#include "shell/platform/B.h"', False),
    ("shell/platform/A.cpp", '#include "render/B.h"', False),
    ("menus/A.h", '#include "shell/B.h"', False),
    ("menus/A.h", '#include "galaxy/B.h"', False),
    ("render/A.cpp", "#include <SDL.h>", False),
    ("shell/Z.cpp", '#include "galaxy/Allowed.h"', False),
    ("foundation/A.cpp", '#include "render/GLTexture.h"', True),
    ("foundation/A.h", '  #  include <shell/Game.h>', True),
    ("render/deep/A.cpp", '#include "galaxy/B.h"', True),
    ("foundation/A.cpp", '#include "B.h"', True),
    ("shell/A.cpp", '#include "tests/support/TempDir.h"', True),
    ("shell/platform/A.cpp", '#include "shell/Game.h"', True),
    ("shell/platform/deep/A.h", '#include "menus/B.h"', True),
    ("render/A.cpp", '#include "shell/platform/B.h"', True),
    ("shell/A.cpp", '#include "menus/B.h"', True),
    ("galaxy/A.cpp", '#include "menus/B.h"', True),
    ("shell/B.cpp", '#include "galaxy/Allowed.h"', True),
]
LAYERS = [("foundation", ["foundation"]), ("render", ["render"]),
          ("platform", ["shell/platform"]), ("game", ["shell", "galaxy", "menus"])]
ALLOWED = {("shell/Z.cpp", "galaxy/Allowed.h"): 1}
for name, line, bad in CASES:
    with tempfile.TemporaryDirectory() as root:
        write(root, "shell/Z.cpp", '#include "galaxy/Allowed.h"\n')
        write(root, name, "// x\n" + line + "\n")
        got = violations(root, LAYERS, ALLOWED)
        assert bool(got) == bad, (name, line, got)
        assert not got or got[0].startswith(name + ":2: "), got
# The message of an include against the order names the line to add, and
# an allowed include that went away names the line to remove.
with tempfile.TemporaryDirectory() as root:
    write(root, "galaxy/A.cpp", '#include "menus/B.h"\n')
    got = violations(root, LAYERS, ALLOWED)
    assert len(got) == 2, got
    assert got[0].endswith("add this line to %s:\n    galaxy/A.cpp menus/B.h" % ALLOW_FILE), got
    assert got[1].startswith(ALLOW_FILE + ":1: shell/Z.cpp galaxy/Allowed.h "), got

# The allow-list's lines carry their reason after "#"; comment lines and
# blank lines are no entries.
with tempfile.TemporaryDirectory() as root:
    write(root, "allow.txt", "# why these\n\nshell/Z.cpp galaxy/Allowed.h  # the reason, with words\n")
    got = read_allowed(os.path.join(root, "allow.txt"))
    assert got == {("shell/Z.cpp", "galaxy/Allowed.h"): 3}, got

layers = read_layers(os.path.join(SOURCE, "cmake", "layers.txt"))
assert [l for l, _ in layers] == ["foundation", "render", "platform", GAME], layers
allowed = read_allowed(os.path.join(SOURCE, ALLOW_FILE))
found = violations(SOURCE, layers, allowed)
for v in found:
    print("FAIL:", v)
print("%d include(s) against the layers, %d allowed against the game's order"
      % (len(found), len(allowed)))
sys.exit(1 if found else 0)
