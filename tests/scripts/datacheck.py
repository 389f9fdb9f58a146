"""Shared helpers of the data validators: paths and a small check reporter."""
import os
import sys

SOURCE = os.environ.get("DRAV_SOURCE_DIR") or os.path.abspath(
    os.path.join(os.path.dirname(__file__), "..", ".."))
GAME = os.path.join(SOURCE, "game")
DATA = os.path.join(GAME, "data")

# The names that the game writes at the top of its working directory when it
# runs (shell patterns): never shipped in game/.
with open(os.path.join(SOURCE, "tests", "runtime-files.txt")) as _f:
    RUNTIME = [line.strip() for line in _f if line.strip() and not line.startswith("#")]

# The table of named actions that the game's own table, the shipped
# configuration and the menu are made from.
sys.path.insert(0, os.path.join(SOURCE, "tools", "assets"))
from datagen.actions import ACTIONS  # noqa: E402

ACTION_NAMES = {a.name for a in ACTIONS}


class Report:
    """Collects failures so one run shows all of them."""

    def __init__(self):
        self.failures = []

    def check(self, ok, what):
        if not ok:
            self.failures.append(what)
        return ok

    def finish(self, checked):
        for f in self.failures:
            print("FAIL:", f)
        print("%d failure(s) in %s" % (len(self.failures), checked))
        sys.exit(1 if self.failures else 0)


def tokens(line, delims=" \t\n\r"):
    """Splits like the game's tokenizer with quote handling: a token that
    begins with a double quote runs to the next one, quotes dropped."""
    out, i, n = [], 0, len(line)
    while i < n:
        while i < n and line[i] in delims:
            i += 1
        if i >= n:
            break
        if line[i] == '"':
            j = line.find('"', i + 1)
            j = n if j < 0 else j
            out.append(line[i + 1:j])
            i = j + 1
        else:
            j = i
            while j < n and line[j] not in delims:
                j += 1
            out.append(line[i:j])
            i = j
    return out
