"""Small helpers shared by the data generators."""
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
# DRAV_GAME_DIR writes the data elsewhere (the regeneration check uses it).
GAME = os.environ.get("DRAV_GAME_DIR") or os.path.join(ROOT, "game")
DATA = os.path.join(GAME, "data")
# DRAV_CODE_DIR writes the generated code elsewhere (the same check uses it).
CODE = os.environ.get("DRAV_CODE_DIR") or ROOT

def write_text(path, text):
    """Writes text with Unix line ends; creates the folder."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write(text)


def write_bytes(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
