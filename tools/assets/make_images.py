#!/usr/bin/python3
"""Regenerates every image the game reads: the window icon, the bitmap
fonts, the sprite sheets, the title and the planet textures.

Run with Debian's python (/usr/bin/python3, which has PIL and numpy). The
output is deterministic: running it twice, or on another processor, gives
identical files (the maths go through detmath, not numpy's vector kernels).

    /usr/bin/python3 tools/assets/make_images.py [--out GAME_DIR] [fonts|sprites|textures ...]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from imagegen import common, fonts, sprites, textures  # noqa: E402

GENERATORS = {
    "fonts": fonts.generate,
    "sprites": sprites.generate,
    "textures": textures.generate,
}


def main(argv):
    ap = argparse.ArgumentParser(description="Regenerates the game's images.")
    ap.add_argument("--out", default=common.GAME,
                    help="game folder to write into (default: game/ of this tree)")
    ap.add_argument("parts", nargs="*", help=" ".join(GENERATORS))
    args = ap.parse_args(argv[1:])
    for name in args.parts:
        if name not in GENERATORS:
            ap.error("unknown part %s" % name)
    out = common.Output(args.out)
    for name in args.parts or list(GENERATORS):
        GENERATORS[name](out)
    for p in out.written:
        print(os.path.relpath(p, os.getcwd()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
