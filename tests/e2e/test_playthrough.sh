# The game played through as a new player meets it, with keys and pointer
# moves on the real program: the main menu; a new campaign; the station's
# tabs; a trade (one unit of Food bought and sold back); a save into slot
# 3 with a typed description; the launch into orbit; a battle on a small
# fixture level pack in which the ship moves, fires, takes hits and kills
# every enemy; the docking; a hyperspace target picked on the map and the
# jump; back to the main menu; slot 3 loaded; QUIT with status 0.
# Every step is confirmed from the log, the written files or a snapshot;
# the snapshots named in $shots are kept in $E2E_SNAPSHOTS (when set), and
# all of them beside the log of a failed run with E2E_KEEP=1.
source "$(dirname "$0")/lib.sh"
e2e_init
e2e_copy "$DRAV_SOURCE_DIR/game"
[ -n "${DISPLAY:-}" ] || fail "needs an X display (run under scripts/with-xvfb)"
export SDL_AUDIODRIVER=dummy

# Twenty levels, as many as the campaign's waves may ask for, each of one
# enemy that comes home above the ship, where its shots reach it, and
# fires at the ship from there.
{
    echo '<?xml version="1.0" ?>'
    echo '<LevelPack>'
    for level in $(seq 0 19); do
        echo "  <Level Position=\"$level\" Title=\"Fixture $level\">"
        echo '    <Enemy spawnTime="0"><Model Name="BigFoot"/><SpawnPoint x="0" y="60" z="0"/><Home x="0" y="20" z="0"/>'
        echo '      <EntryPath Name="paths/EntryTopDive"/><IdlePath Name="paths/IdleBob"/></Enemy>'
        echo '  </Level>'
    done
    echo '</LevelPack>'
} | e2e_write data/levelpacks/OrbitPack.xml

shots=()
# shot WHAT [CHECK...]: a snapshot of the current step, kept for a look;
# with a check, snapshots are taken until one passes it.
shot()
{
    local name what=$1
    shift
    name=$(printf 'step%02d.png' "${#shots[@]}")
    if [ $# -gt 0 ]; then
        e2e_look_until 60 "$what" "$@"
        cp "$WORK/$E2E_SNAP" "$WORK/$name" || fail "cannot keep $E2E_SNAP"
    else
        e2e_keep_snapshot "$name"
    fi
    shots+=("$name")
    echo "snapshot $name: $what"
}

keep_snapshots()
{
    if [ -n "${E2E_SNAPSHOTS:-}" ] && [ ${#shots[@]} -gt 0 ]; then
        (cd "$WORK" && cp "${shots[@]}" "$E2E_SNAPSHOTS"/)
    fi
}

# hold KEY SECONDS: the key held down for a while, as a player would.
hold()
{
    e2e_keydown "$1"
    sleep "$2"
    e2e_keyup "$1"
}

# How many log lines contain the fixed text $1.
log_count()
{
    grep -cF -- "$1" "$WORK/dravlog.txt"
}

# more_than N TEXT: whether more than N log lines contain TEXT.
more_than()
{
    [ "$(log_count "$2")" -gt "$1" ]
}

# select_at X Y ACTION: clicks the button at (X, Y) of the current screen
# (1000 x 750 units, origin bottom left) until its action is selected.
select_at()
{
    local before
    before=$(log_count "Selecting: $3")
    e2e_menu_point "$1" "$2"
    e2e_click_until more_than "$before" "Selecting: $3"
}

# click_at X Y TEXT: clicks at (X, Y) until one more log line holds TEXT.
click_at()
{
    local before
    before=$(log_count "$3")
    e2e_menu_point "$1" "$2"
    e2e_click_until more_than "$before" "$3"
}

# log_entries N: whether N lines of the event log on the quest screen
# (the first at y 625, each next one 35 lower) show the log-entry green
# (0.8, 1, 0.8) of the pilot's own entries, in the last snapshot.
log_entries()
{
    /usr/bin/python3 - "$WORK/$E2E_SNAP" "$1" <<'PY'
import sys
import numpy as np
from PIL import Image
a = np.asarray(Image.open(sys.argv[1]).convert("RGB")).astype(int)
green = (abs(a[:, :, 0] - 204) < 30) & (a[:, :, 1] > 235) & (abs(a[:, :, 2] - 204) < 30)
# The boxes of tests/e2e/pixels.py, in pixels of 1024x768.
lines = [int(green[750 - y - 22:750 - y, 220:700].sum()) >= 50 for y in range(625, 625 - 35 * 17, -35)]
print("%s: %d log entries" % (sys.argv[1], sum(lines)))
sys.exit(0 if sum(lines) == int(sys.argv[2]) else 1)
PY
}

# fight: with the fire key held, the ship sweeps left and right under the
# enemies until every wave is gone and, 7 s after the last one, the ship
# docks: the station screens' green frame runs down the right edge. Up to
# 180 s.
fight()
{
    e2e_keydown space
    _e2e_until 180 "the docking" sweep_and_look || fail "the ship did not dock in 180s"
    e2e_keyup space
    shots+=("$E2E_SNAP")
    echo "snapshot $E2E_SNAP: docked"
}

# One sweep left and right, then whether a snapshot shows the station.
sweep_and_look()
{
    hold Left 0.8
    hold Right 0.8
    e2e_snapshot
    e2e_snapshot_has 1008 80 1018 700 frame 500 >/dev/null
}

e2e_start -mouseSmooth 0 -showStarfield 0
e2e_wait_log "Entering Main loop." 60
e2e_focus
shot "the main menu"

# NEW CAMPAIGN: the station, on its galactic map.
select_at 500 475 NewCampaign
shot "the station's galactic map"

# The cargo tab; a unit of Food (the first row, y 585 to 620) bought at its
# BUY box and sold back at its SELL box: selling gives the buying price.
select_at 405 692 ShowCargo
click_at 850 600 "sounds/whoop.wav not cached"
shot "one unit of Food bought"
e2e_menu_point 930 600
e2e_click
shot "and sold back"

# The quest tab; SAVE GAME asks first, then the slot browser takes a typed
# description for slot 3.
select_at 620 692 ShowQuests
shot "the quest screen: a new campaign's log shows 2 entries" log_entries 2
e2e_menu_point 110 95
e2e_click
select_at 300 112 SaveGame
e2e_menu_point 500 420
e2e_click
e2e_keys BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
e2e_keys shift+f i r s t space t r i p
shot "the description typed"
e2e_keys Return
click_at 300 112 "Saving game to savegame3"
select_at 500 112 PlanetMenu
[ "$(head -n 1 "$WORK/savegame3")" = "#------ DRAV Saved Game -----#" ] || fail "savegame3 has no header line"
read -r description galaxy < <(sed -n 2p "$WORK/savegame3")
[ "$description" = "First_trip" ] || fail "savegame3 holds the description '$description'"
# Food bought and sold at one price: the 2000 credits of a new campaign
# less the 1000 of the save.
/usr/bin/python3 - "$WORK/savegame3" <<'PY' || fail "savegame3: the trade or the save's price is wrong"
import sys
tokens = open(sys.argv[1]).read().split("\n", 1)[1].split(" ")
i = tokens.index("GALAXY_END") + 3  # after the current planet's x and y
hold = {}
while tokens[i] != "CARGOEND":
    hold[tokens[i]] = int(tokens[i + 1])
    i += 3
money = int(tokens[i + 1])
sys.exit(0 if hold.get("Food") == 0 and money == 1000 else "hold %s, money %d" % (hold, money))
PY

# Launch: the battle; the ship waits for the enemy's fire and takes the
# hit, then moves, fires, clears the orbit and docks.
select_at 765 692 NewGame
e2e_wait_log "Level 'Alien wave 1 of" 30
shot "the battle begins"
e2e_wait_log "sounds/bang.wav not cached" 30
shot "the ship took a hit"
e2e_keydown space
e2e_wait_log "sounds/phaser1.wav not cached" 30
e2e_keyup space
fight
assert_log "sounds/explosion.wav not cached"

# The hyperspace target: the nearest planet that the fuel in the hold
# reaches, found in the saved galaxy and clicked on the map (drawn at
# galaxy point + (215, 65)).
read -r target tx ty < <(/usr/bin/python3 - "$WORK/savegame3" <<'PY'
import math, sys
tokens = open(sys.argv[1]).read().split("\n", 1)[1].split(" ")
i, planets = 1, []
while tokens[i] != "GALAXY_END":
    name, x, y = tokens[i], float(tokens[i + 1]), float(tokens[i + 2])
    i += 8
    while tokens[i] != "CARGOEND":
        i += 3
    i += 1
    planets.append((name, x, y))
here = (float(tokens[i + 1]), float(tokens[i + 2]))
i += 3
fuel = 0
while tokens[i] != "CARGOEND":
    if tokens[i] == "Fuel":
        fuel = int(tokens[i + 1])
    i += 3
reach = [(math.hypot(x - here[0], y - here[1]), n, x, y) for n, x, y in planets
         if (x, y) != here and math.hypot(x - here[0], y - here[1]) <= fuel - 1]
d, name, x, y = min(reach)
print(name, round(x + 215), round(y + 65))
PY
)
[ -n "$target" ] || fail "no planet within reach in the saved galaxy"
echo "hyperspace target: $target at $tx,$ty"
select_at 140 692 ShowMap
e2e_menu_point "$tx" "$ty" unseen  # the map draws its own cursor there
status_width()
{
    /usr/bin/python3 - "$WORK/$E2E_SNAP" <<'PY'
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
w, h = im.size
xs = [x for x in range(w) for y in range(h - 40, h - 8) if sum(im.getpixel((x, y))) > 400]
print(max(xs) if xs else 0)
PY
}
# The status line under the map says where a jump would go: once the
# planet is the target, its hint is a little longer.
e2e_snapshot
e2e_snapshot
before=$(status_width)
longer()
{
    [ "$(status_width)" -gt $((before + 8)) ]
}
e2e_click_until longer
shot "the target picked on the map"

# Launch again and jump: the battle stops 10 s later, and after 20 s of
# game time a new battle begins at the target.
waves=$(log_count "Level 'Alien wave 1 of")
select_at 765 692 NewGame
e2e_keys h
shot "the jump counts down"
_e2e_until 180 "the battle at the target" more_than $((waves + 1)) "Level 'Alien wave 1 of" ||
    fail "no battle at the target after 180s"
shot "the battle at the target planet"

# Escape: the station screens in orbit; the quest screen's event log holds
# the jump as a third log entry of the pilot's.
e2e_keys Escape
select_at 620 692 ShowQuests
e2e_menu_point 600 300
shot "the event log after the jump: 3 entries" log_entries 3

# Quit: the main menu; LOAD GAME lists slot 3 and loads it back into the
# station, whose event log is the saved one again.
select_at 895 692 MainMenu
select_at 500 365 LoadGame
shot "the slot browser"
e2e_menu_point 500 420
e2e_click
click_at 300 112 "Loading game from savegame3"
assert_no_log "LOADING FAILED"
select_at 620 692 ShowQuests
e2e_menu_point 600 300
shot "the loaded campaign's event log: the saved 2 entries" log_entries 2

# Quit to the main menu, then QUIT: the program ends with status 0.
select_at 895 692 MainMenu
e2e_menu_point 500 135
xdotool click 1
e2e_wait_log "Selecting: Quit" 30
e2e_wait_exit 30
assert_status 0
assert_log "INFO: Cleanup complete. Ready to Exit."
keep_snapshots
