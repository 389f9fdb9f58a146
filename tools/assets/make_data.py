#!/usr/bin/python3
"""Regenerates the game's non-image data under game/: the default
configuration, the menu description, the models, the level pack with its
flight paths, the sounds and the music; and the game's table of named
actions, app/GameActionTable.h, made from the table that the configuration
and the menu read too (datagen/actions.py).

Run with Debian's python (/usr/bin/python3, which has numpy). The output is
deterministic: running it twice, or on another processor, gives identical
files (the maths go through detmath, not numpy's vector kernels or BLAS).

    /usr/bin/python3 tools/assets/make_data.py [actions|config|menu|models|levels|sounds|music ...]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from datagen import actions, config, levels, menu, models, music, sounds  # noqa: E402

GENERATORS = {
    "actions": actions.generate,
    "config": config.generate,
    "menu": menu.generate,
    "models": models.generate,
    "levels": levels.generate,
    "sounds": sounds.generate,
    "music": music.generate,
}


def main(argv):
    names = argv[1:] or list(GENERATORS)
    for name in names:
        if name not in GENERATORS:
            sys.stderr.write("unknown generator %s (known: %s)\n" % (name, " ".join(GENERATORS)))
            return 2
    for name in names:
        for path in GENERATORS[name]():
            print(os.path.relpath(path, os.getcwd()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
