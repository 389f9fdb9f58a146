# The player's ship in a battle without enemies (a level pack whose one
# level is empty), driven through the shipped key bindings: the cursor key
# moves it to the left, SPACE fires the wing phaser, LALT the second slot,
# LCTRL the ice spray and F the rockets, each with its sound; the
# snapshots show the ship moved and its shots above it. The battle part
# stays well inside the 7 s after which an empty orbit docks.
source "$(dirname "$0")/lib.sh"
e2e_init
e2e_copy "$DRAV_SOURCE_DIR/game"
[ -n "${DISPLAY:-}" ] || fail "needs an X display (run under scripts/with-xvfb)"
export SDL_AUDIODRIVER=dummy

e2e_write levelpacks/OrbitPack.xml <<'EOF'
<?xml version="1.0" ?>
<LevelPack>
  <Level Position="0" Title="Empty orbit"/>
</LevelPack>
EOF

# hold KEY SECONDS: the key held down for a while, as a player would.
hold()
{
    e2e_keydown "$1"
    sleep "$2"
    e2e_keyup "$1"
}

# fire KEY SAMPLE: holds the fire key until its weapon's sound has played
# (the shot waits for weapon energy; autofire repeats it meanwhile).
fire()
{
    e2e_keydown "$1"
    e2e_wait_log "$2 not cached" 5
    e2e_keyup "$1"
}

# Where the ship is in a snapshot: the mean x of the lit pixels of the
# bottom rows, less the energy and shield bars in the bottom left corner;
# and how many bright pixels lie above them (the stars give a few, the
# shots many more).
ship_in()
{
    /usr/bin/python3 - "$WORK/$1" <<'PY'
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
w, h = im.size
px = im.load()
bars = lambda x, y: x < 150 and y > h - 75
xs = [x for y in range(h - 110, h) for x in range(w) if sum(px[x, y]) > 180 and not bars(x, y)]
above = sum(1 for y in range(0, h - 130) for x in range(w) if max(px[x, y]) > 200)
print(int(sum(xs) / len(xs)) if xs else -1, above)
PY
}

e2e_start
e2e_wait_log "Entering Main loop." 60
e2e_quick_battle
e2e_keep_snapshot ship-start.png
hold Left 0.5
e2e_keep_snapshot ship-moved.png
e2e_keydown space
e2e_wait_log "sounds/phaser1.wav not cached" 5
sleep 0.25
e2e_keep_snapshot ship-firing.png
e2e_keyup space
fire Alt_L sounds/ieow.wav
fire Control_L sounds/chrblub.wav
fire f sounds/laser.wav
e2e_keep_snapshot ship-fired.png
e2e_stop 20
assert_status 0

read -r x0 above0 <<<"$(ship_in ship-start.png)"
read -r x1 above1 <<<"$(ship_in ship-moved.png)"
read -r x2 above2 <<<"$(ship_in ship-firing.png)"
[ "$x0" -gt 450 ] && [ "$x0" -lt 574 ] || fail "the ship starts at x $x0, not in the middle"
[ "$x1" -gt 0 ] && [ "$x1" -lt $((x0 - 100)) ] || fail "the ship did not move left: $x0 -> $x1"
[ "$above2" -gt $((above1 + 40)) ] || fail "no shots above the ship: $above1 -> $above2 bright pixels"
[ -n "${E2E_SNAPSHOTS:-}" ] && cp "$WORK/ship-start.png" "$WORK/ship-moved.png" "$WORK/ship-firing.png" "$WORK/ship-fired.png" "$E2E_SNAPSHOTS"/
exit 0
