# The station screens and the saved-game slot browser of the real program,
# played as a new player would: NEW CAMPAIGN opens the station; the quest
# tab shows the opening events; SAVE GAME asks first, then the browser
# takes a typed description for slot 3 and saves; Quit goes to the main
# menu, whose LOAD GAME lists the slot with its description and loads it
# back into the station. The slot file holds the header line and the
# description token.
source "$(dirname "$0")/lib.sh"
e2e_init
e2e_copy "$DRAV_SOURCE_DIR/game"
[ -n "${DISPLAY:-}" ] || fail "needs an X display (run under scripts/with-xvfb)"
export SDL_AUDIODRIVER=dummy

# Prints where the pointer's tip is in screen units (1000 x 750, origin at
# the bottom left), found by its light blue in the snapshot $1; nothing
# when it is not shown.
pointer_at()
{
    /usr/bin/python3 - "$1" <<'PY'
import sys
import numpy as np
from PIL import Image
a = np.asarray(Image.open(sys.argv[1]).convert("RGB")).astype(int)
h, w = a.shape[:2]
m = (abs(a[:, :, 0] - 120) < 14) & (abs(a[:, :, 1] - 210) < 14) & (a[:, :, 2] > 240)
ys, xs = np.nonzero(m)
# The sprite's own pixels lie close together; stray ones elsewhere do not.
near = (abs(xs - np.median(xs)) < 30) & (abs(ys - np.median(ys)) < 30) if len(xs) else []
if len(xs) and near.sum() >= 10:
    print(round(xs[near].min() * 1000.0 / w), round(750 - ys[near].min() * 750.0 / h))
PY
}

# Every screen has a pointer of its own, moved by the X pointer's motion;
# the X pointer stops at the window's edges, the screen's pointer at the
# screen's. Moved far to the bottom right and then far to the top left,
# both end in the top left corner, and from there they move together, so
# the X pointer cannot meet an edge first. Each move is handled before
# the next (the input takes one motion per pass).
align_pointers()
{
    xdotool mousemove_relative -- 1100 1100
    e2e_snapshot
    xdotool mousemove_relative -- -1100 -1100
    e2e_snapshot
}

# Puts the pointer of the current screen on ($1, $2) (after aligning it
# with the X pointer when $3 is "new", for a screen just shown): relative
# moves, each
# checked on a snapshot. The X server doubles moves of more than a few
# pixels, so half of a long way is asked for. A pointer at the bottom edge
# hangs below the screen: then it is first moved up.
point()
{
    step()
    {
        local d=$1
        if [ "${d#-}" -gt 8 ]; then
            echo $((d / 2))
        elif [ "$d" -gt 4 ]; then
            echo 4
        elif [ "$d" -lt -4 ]; then
            echo -4
        else
            echo "$d"
        fi
    }
    local tx=$1 ty=$2 at x y dx dy i
    [ "${3:-}" = new ] && align_pointers
    for i in $(seq 1 20); do
        e2e_keep_snapshot pointer.png settled
        at=$(pointer_at "$WORK/pointer.png")
        if [ -z "$at" ]; then
            xdotool mousemove_relative -- 0 -20
            continue
        fi
        read -r x y <<<"$at"
        dx=$(((tx - x) * 1024 / 1000))
        dy=$(((y - ty) * 768 / 750))
        if [ "${dx#-}" -le 4 ] && [ "${dy#-}" -le 4 ]; then
            return 0
        fi
        dx=$(step "$dx")
        dy=$(step "$dy")
        xdotool mousemove_relative -- "$dx" "$dy"
    done
    fail "pointer did not reach $tx,$ty (at ${at:-nowhere})"
}

click_at()
{
    point "$@"
    xdotool click 1
}

# Pixels of the log-entry green (0.8, 1, 0.8) in the snapshot $1 between
# the screen heights $2 and $3.
green_text()
{
    /usr/bin/python3 - "$@" <<'PY'
import sys
import numpy as np
from PIL import Image
a = np.asarray(Image.open(sys.argv[1]).convert("RGB")).astype(int)
h = a.shape[0]
top, bottom = (int((750 - float(v)) * h / 750) for v in sys.argv[3:1:-1])
band = a[top:bottom]
print(int(((abs(band[:, :, 0] - 204) < 30) & (band[:, :, 1] > 235) & (abs(band[:, :, 2] - 204) < 30)).sum()))
PY
}

e2e_start -mouseSmooth 0 -showStarfield 0
e2e_wait_log "Entering Main loop." 60
window=$(e2e_find_window)
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
click_at 500 475 new  # NEW CAMPAIGN
e2e_wait_log "Selecting: NewCampaign" 10
e2e_keep_snapshot station-map.png settled

click_at 620 692 new  # the Quest tab
e2e_wait_log "Selecting: ShowQuests" 10
point 600 300
e2e_keep_snapshot station-quest.png settled
# The two log entries of a new campaign: the second and third lines.
[ "$(green_text "$WORK/station-quest.png" 590 615)" -gt 50 ] || fail "no second event line"
[ "$(green_text "$WORK/station-quest.png" 555 580)" -gt 50 ] || fail "no third event line"
[ "$(green_text "$WORK/station-quest.png" 520 545)" -lt 5 ] || fail "an event line too many"

click_at 110 95  # SAVE GAME: it costs 1000 of the 2000 credits
e2e_keep_snapshot box-confirm.png settled
click_at 300 112 new  # Save
e2e_wait_log "Selecting: SaveGame" 10
click_at 500 420  # slot 3's band
e2e_keys BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
e2e_keys shift+f i r s t space t r i p space 3 shift+1
e2e_keep_snapshot browser-typing.png settled
e2e_keys Return
click_at 300 112  # SAVE
e2e_wait_log "Saving game to savegame3" 10
e2e_wait_log "Selecting: SaveGameSlot" 10
e2e_keep_snapshot box-saved.png settled
click_at 500 112  # OK
e2e_wait_log "Selecting: PlanetMenu" 10
click_at 895 692 new  # Quit
e2e_wait_log "Selecting: MainMenu" 10

[ "$(head -n 1 "$WORK/savegame3")" = "#------ DRAV Saved Game -----#" ] || fail "savegame3 has no header line"
description=$(sed -n 2p "$WORK/savegame3" | cut -d' ' -f1)
[ "$description" = "First_trip_31" ] || fail "savegame3 holds the description '$description'"

click_at 500 365 new  # LOAD GAME
e2e_wait_log "Selecting: LoadGame" 10
e2e_keep_snapshot browser-load.png settled
click_at 500 420 new  # slot 3
click_at 300 112  # LOAD
e2e_wait_log "Loading game from savegame3" 10
e2e_wait_log "Selecting: LoadGameSlot" 10
point 600 300 new
e2e_keep_snapshot station-loaded.png settled
assert_no_log "LOADING FAILED"
e2e_stop 20
assert_status 0
assert_log "INFO: Cleanup complete. Ready to Exit."
[ -n "${E2E_SNAPSHOTS:-}" ] && cp "$WORK"/station-*.png "$WORK"/box-*.png "$WORK"/browser-*.png "$E2E_SNAPSHOTS"/
exit 0
