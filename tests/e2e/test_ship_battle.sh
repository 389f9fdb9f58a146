# The player's ship in a battle without enemies in sight, driven through
# the shipped key bindings: the cursor key moves it to the left, SPACE
# fires the wing phaser, LALT the second slot, LCTRL the ice spray and F
# the rockets, each with its sound; the snapshots show the ship moved and
# its shots above it. The level pack's one level holds a single enemy,
# far outside the view, that sets out only after ten minutes: an empty
# orbit would dock 7 s after it began, sooner than a busy machine may get
# through the steps.
source "$(dirname "$0")/lib.sh"
e2e_init
e2e_copy "$DRAV_SOURCE_DIR/game"
[ -n "${DISPLAY:-}" ] || fail "needs an X display (run under scripts/with-xvfb)"
export SDL_AUDIODRIVER=dummy

e2e_quiet_orbit levelpacks/OrbitPack.xml

# fire KEY SAMPLE: holds the fire key until its weapon's sound has played
# (the shot waits for weapon energy; autofire repeats it meanwhile).
fire()
{
    e2e_keydown "$1"
    e2e_wait_log "$2 not cached" 30
    e2e_keyup "$1"
}

# Where the ship is in the last snapshot: the mean x of the lit pixels of
# the bottom rows, less the energy and shield bars in the bottom left
# corner; and how many bright pixels lie above them (the stars give a few,
# the shots many more). Sets $SHIP_X and $ABOVE. One python measures every
# snapshot: the battle docks 7 s after it began, and a python of its own
# for each look takes seconds to start on a busy machine.
coproc SHIP {
    exec /usr/bin/python3 -u -c '
import sys
import numpy as np
from PIL import Image
for line in sys.stdin:
    a = np.asarray(Image.open(line.rstrip("\n")).convert("RGB")).astype(int)
    h, w = a.shape[:2]
    bottom = a[h - 110:].sum(axis=2) > 180
    bottom[110 - 75:, :150] = False  # the bars
    ys, xs = np.nonzero(bottom)
    above = int((a[:h - 130].max(axis=2) > 200).sum())
    print(int(xs.mean()) if len(xs) else -1, above)
'
}
ship_in()
{
    echo "$WORK/$E2E_SNAP" >&"${SHIP[1]}"
    read -r -t 60 -u "${SHIP[0]}" SHIP_X ABOVE || fail "no answer from the ship's measure"
    echo "$E2E_SNAP: ship at x $SHIP_X, $ABOVE bright pixels above it"
}

# The checks on the last snapshot that e2e_look_until waits for.
ship_in_middle()
{
    ship_in && [ "$SHIP_X" -gt 450 ] && [ "$SHIP_X" -lt 574 ]
}
ship_left_of()
{
    ship_in && [ "$SHIP_X" -gt 0 ] && [ "$SHIP_X" -lt "$1" ]
}
shots_above()
{
    ship_in && [ "$ABOVE" -gt "$1" ]
}

e2e_start
e2e_wait_log "Entering Main loop." 60
e2e_quick_battle
# The ship in the middle; the cursor key held until it has moved left by
# more than 100 pixels; SPACE held until its shots show above it.
e2e_look_until 60 "the ship in the middle at the start" ship_in_middle
cp "$WORK/$E2E_SNAP" "$WORK/ship-start.png"
x0=$SHIP_X
e2e_keydown Left
e2e_look_until 60 "the ship moved left from x $x0" ship_left_of $((x0 - 100))
e2e_keyup Left
cp "$WORK/$E2E_SNAP" "$WORK/ship-moved.png"
above1=$ABOVE
e2e_keydown space
e2e_wait_log "sounds/phaser1.wav not cached" 30
e2e_look_until 60 "shots above the ship (more than $above1 bright pixels)" shots_above $((above1 + 40))
cp "$WORK/$E2E_SNAP" "$WORK/ship-firing.png"
e2e_keyup space
fire Alt_L sounds/ieow.wav
fire Control_L sounds/chrblub.wav
fire f sounds/laser.wav
e2e_keep_snapshot ship-fired.png
e2e_stop 60
assert_status 0
[ -n "${E2E_SNAPSHOTS:-}" ] && cp "$WORK/ship-start.png" "$WORK/ship-moved.png" "$WORK/ship-firing.png" "$WORK/ship-fired.png" "$E2E_SNAPSHOTS"/
exit 0
