"""The default configuration "system/config.txt"."""
import os

from . import actions, common

# Keyword, value. Booleans are written as 1/0, floats with six decimals,
# the way the program writes them back.
SETTINGS = [
    ("audio", "1"),
    ("playMusic", "1"),
    ("playDefaultSoundtrack", "1"),
    ("musicVolume", "0.700000"),
    ("effectsVolume", "0.800000"),
    ("width", "1024"),
    ("height", "768"),
    ("fullscreen", "0"),
    ("allowAnyAspectRatio", "0"),
    ("resolutions", "1600x1200,1280x960,1152x864,1024x768,800x600,640x480"),
    ("showStarfield", "1"),
    ("showNebulas", "1"),
    ("showFPS", "0"),
    ("maxFPS", "60"),
    ("minimizeCPU", "0"),
    ("mouseSmooth", "0.300000"),
    ("mouseSensitivity", "0.100000"),
    ("autofireOn", "1"),
    ("allowVerticalMovement", "1"),
    ("horsePower", "100"),
]

def text():
    lines = ["# Default configuration of DRAV.",
             "# --- Variable section --- "]
    lines += ["set %s = %s" % kv for kv in SETTINGS]
    lines.append("# --- Binding section --- ")
    lines += ["bind %s %s" % b for b in actions.bindings()]
    return "\n".join(lines) + "\n"


def generate():
    path = os.path.join(common.DATA, "system", "config.txt")
    common.write_text(path, text())
    return [path]
