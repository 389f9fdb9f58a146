"""Pixel checks on the game's snapshots for the end-to-end tests.

    pixels.py FILE X0 Y0 X1 Y1 COLOUR MIN

Waits (up to 5 s) until FILE is a whole PNG, then counts the pixels of the
box [X0, X1) x [Y0, Y1) (from the top left) that look like COLOUR and exits
0 when there are at least MIN of them, 1 when not. COLOUR is one of the
names below.
"""
import sys
import time

from PIL import Image

COLOURS = {
    # the menu's item text
    "yellow": lambda r, g, b: r > 150 and g > 120 and b < 90,
    # the station screens' green frame
    "frame": lambda r, g, b: r < 90 and g > 160 and b < 60,
    # the tick of a ticked check mark
    "green": lambda r, g, b: g > 150 and g > r + 40 and g > b + 40,
    # the heads-up display's full energy bar over its grey track
    "energy": lambda r, g, b: r < 60 and 80 < g < 150 and b > 160,
    # its points and kills text
    "amber": lambda r, g, b: r > 100 and 40 < g < r and b < 40,
    # the white text of a board (QUICK BATTLE's)
    "white": lambda r, g, b: min(r, g, b) > 200,
    # anything drawn on the black background
    "lit": lambda r, g, b: r + g + b > 90,
    # the event log's own entries (0.8, 1, 0.8)
    "logentry": lambda r, g, b: abs(r - 204) < 30 and g > 235 and abs(b - 204) < 30,
}


def whole_png(path):
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return False
    return data.endswith(b"IEND\xaeB`\x82")


def main():
    path, box, colour, least = sys.argv[1], sys.argv[2:6], sys.argv[6], int(sys.argv[7])
    x0, y0, x1, y1 = (int(v) for v in box)
    deadline = time.time() + 5
    while not whole_png(path):
        if time.time() > deadline:
            sys.exit("pixels.py: %s is no whole PNG" % path)
        time.sleep(0.05)
    image = Image.open(path).convert("RGB")
    test = COLOURS[colour]
    count = sum(1 for x in range(x0, x1) for y in range(y0, y1)
                if test(*image.getpixel((x, y))))
    print("%s: %d %s pixels in %s" % (path, count, colour, " ".join(box)))
    sys.exit(0 if count >= least else 1)


if __name__ == "__main__":
    main()
