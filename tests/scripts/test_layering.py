"""Every #include of the game's code against the layers of cmake/layers.txt:
a file includes its own layer and the layers below it, never one above."""
import os
import re
import sys
import tempfile

SOURCE = os.environ.get("DRAV_SOURCE_DIR") or os.path.abspath(
    os.path.join(os.path.dirname(__file__), "..", ".."))
INCLUDE = re.compile(r'^\s*#\s*include\s*(["<])([^">]+)[">]')


def read_layers(path):
    """[(layer, [folders])] from the bottom up."""
    layers = []
    with open(path) as f:
        for line in f:
            m = re.match(r"^([a-z]+):(.*)$", line)
            if m:
                layers.append((m.group(1), m.group(2).split()))
    return layers


def violations(root, layers):
    level = {}
    for i, (layer, folders) in enumerate(layers):
        for folder in folders:
            level[folder] = (i, layer)
    found = []
    for folder, (own, own_layer) in sorted(level.items()):
        top = os.path.join(root, folder)
        for dirpath, _, files in os.walk(top):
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
                        head = target.split("/")[0] if "/" in target else None
                        if head in level:
                            there, there_layer = level[head]
                            if there > own:
                                found.append("%s:%d: %s (layer %s) includes %s of layer %s above it"
                                             % (rel, n, folder, own_layer, target, there_layer))
                        elif quoted:
                            # Our headers are named by their folder; anything
                            # else quoted is outside the layers (tests, tools).
                            found.append("%s:%d: %s is not a header of a layer" % (rel, n, target))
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
    ("shell/A.cpp", '#include "menus/B.h"', False),
    ("menus/A.h", '#include "shell/B.h"', False),
    ("render/A.cpp", "#include <SDL.h>", False),
    ("foundation/A.cpp", '#include "render/GLTexture.h"', True),
    ("foundation/A.h", '  #  include <shell/Game.h>', True),
    ("render/deep/A.cpp", '#include "galaxy/B.h"', True),
    ("foundation/A.cpp", '#include "B.h"', True),
    ("shell/A.cpp", '#include "tests/support/TempDir.h"', True),
]
LAYERS = [("foundation", ["foundation"]), ("render", ["render"]),
          ("game", ["shell", "menus", "galaxy"])]
for name, line, bad in CASES:
    with tempfile.TemporaryDirectory() as root:
        write(root, name, "// x\n" + line + "\n")
        got = violations(root, LAYERS)
        assert bool(got) == bad, (name, line, got)
        assert not got or got[0].startswith(name + ":2: "), got

layers = read_layers(os.path.join(SOURCE, "cmake", "layers.txt"))
assert [l for l, _ in layers] == ["foundation", "render", "game"], layers
found = violations(SOURCE, layers)
for v in found:
    print("FAIL:", v)
print("%d include(s) against the layers" % len(found))
sys.exit(1 if found else 0)
