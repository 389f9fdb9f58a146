# The station screens and the saved-game slot browser of the real program,
# played as a new player would: NEW CAMPAIGN opens the station; the quest
# tab shows the opening events; SAVE GAME asks first, then the browser
# takes a typed description for slot 3 and saves; Quit goes to the main
# menu, whose LOAD GAME lists the slot with its description and loads it
# back into the station. The slot file holds the header line and the
# description token. Then, under a file size limit too small for a saved
# game but not for the settings, saving fails cleanly and the game goes
# on: the slot keeps the old game, the credits come back (a save with the
# limit lifted stores 1000 less than the loaded game had, not 2000 less),
# and the game quits with status 0, config.txt whole.
source "$(dirname "$0")/lib.sh"
e2e_init
e2e_copy "$DRAV_SOURCE_DIR/game"
[ -n "${DISPLAY:-}" ] || fail "needs an X display (run under scripts/with-xvfb)"
export SDL_AUDIODRIVER=dummy

# Whether the last snapshot shows the two log entries of a new campaign
# on the quest screen, the second and third lines: pixels of the
# log-entry green (0.8, 1, 0.8) between the screen heights 590..615 and
# 555..580, none to speak of in the fourth line at 520..545.
two_event_lines()
{
    /usr/bin/python3 - "$WORK/$E2E_SNAP" <<'PY'
import sys
import numpy as np
from PIL import Image
a = np.asarray(Image.open(sys.argv[1]).convert("RGB")).astype(int)
h = a.shape[0]
def green(low, high):
    band = a[int((750 - high) * h / 750):int((750 - low) * h / 750)]
    return int(((abs(band[:, :, 0] - 204) < 30) & (band[:, :, 1] > 235) & (abs(band[:, :, 2] - 204) < 30)).sum())
second, third, fourth = green(590, 615), green(555, 580), green(520, 545)
print("%s: log-entry green in the second, third and fourth lines: %d %d %d" % (sys.argv[1], second, third, fourth))
sys.exit(0 if second > 50 and third > 50 and fourth < 5 else 1)
PY
}

e2e_start -mouseSmooth 0 -showStarfield 0
e2e_wait_log "Entering Main loop." 60
e2e_focus
e2e_click_at 500 475 "Selecting: NewCampaign"
e2e_keep_snapshot station-map.png settled

e2e_click_at 620 692 "Selecting: ShowQuests"  # the Quest tab
e2e_menu_point 600 300
e2e_look_until 60 "the two event lines of a new campaign, and no third" two_event_lines
cp "$WORK/$E2E_SNAP" "$WORK/station-quest.png"

e2e_menu_point 110 95  # SAVE GAME: it costs 1000 of the 2000 credits
e2e_click
e2e_keep_snapshot box-confirm.png settled
e2e_click_at 300 112 "Selecting: SaveGame"  # Save
e2e_menu_point 500 420  # slot 3's band
e2e_click
e2e_keys BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
e2e_keys shift+f i r s t space t r i p space 3 shift+1
e2e_keep_snapshot browser-typing.png settled
e2e_keys Return
e2e_click_at 300 112 "Saving game to savegame3"  # SAVE
e2e_wait_log "Selecting: SaveGameSlot" 30
e2e_keep_snapshot box-saved.png settled
e2e_click_at 500 112 "Selecting: PlanetMenu"  # OK
e2e_click_at 895 692 "Selecting: MainMenu"  # Quit

[ "$(head -n 1 "$WORK/savegame3")" = "#------ DRAV Saved Game -----#" ] || fail "savegame3 has no header line"
description=$(sed -n 2p "$WORK/savegame3" | cut -d' ' -f1)
[ "$description" = "First_trip_31" ] || fail "savegame3 holds the description '$description'"

e2e_click_at 500 365 "Selecting: LoadGame"
e2e_keep_snapshot browser-load.png settled
e2e_menu_point 500 420  # slot 3
e2e_click
e2e_click_at 300 112 "Loading game from savegame3"  # LOAD
e2e_wait_log "Selecting: LoadGameSlot" 30
e2e_menu_point 600 300
e2e_keep_snapshot station-loaded.png settled
assert_no_log "LOADING FAILED"

# The money token of a saved game: the first after the hold's CARGOEND.
saved_money()
{
    /usr/bin/python3 - "$WORK/$1" <<'PY'
import sys
t = open(sys.argv[1]).read().split()
galaxy = t.index("GALAXY_END")
print(t[t.index("CARGOEND", galaxy + 3) + 1])
PY
}
loaded_money=$(saved_money savegame3)
cp "$WORK/savegame3" "$WORK/old-slot"
# Saved games here are over 30 KiB, config.txt and the log far below 24.
limit_files() { prlimit --pid "$DRAV_PID" --fsize="$1":unlimited || fail "prlimit $1"; }

e2e_menu_point 110 95  # SAVE GAME
e2e_click
e2e_click_at 300 112 "Selecting: SaveGame"  # Save
e2e_menu_point 500 420  # slot 3's band, its description kept
e2e_click
e2e_keys Return
e2e_menu_point 300 112  # SAVE
limit_files 24576
e2e_click_at 300 112 "Saving game to savegame3" here
e2e_wait_log "Unable to save game to savegame3: File too large" 30
e2e_wait_log "Selecting: SaveGameSlot" 30
limit_files unlimited
cmp -s "$WORK/savegame3" "$WORK/old-slot" || fail "the failed save changed the slot"
e2e_click_at 500 112 "Selecting: PlanetMenu"  # OK under SAVE FAILED

e2e_menu_point 110 95  # SAVE GAME, the limit lifted
e2e_click
e2e_click_at 300 112 "Selecting: SaveGame"
e2e_menu_point 500 420
e2e_click
e2e_keys Return
before=$(e2e_log_count "Selecting: SaveGameSlot")
e2e_click_at 300 112 "Saving game to savegame3"
e2e_until 30 "the end of the save with the limit lifted (Selecting: SaveGameSlot)" \
    _e2e_more_than "$before" "Selecting: SaveGameSlot"
[ "$(saved_money savegame3)" = $((loaded_money - 1000)) ] ||
    fail "saved money $(saved_money savegame3) after $loaded_money: the failed save kept the credits"

limit_files 24576
e2e_stop 60
assert_status 0
assert_log "INFO: Cleanup complete. Ready to Exit."
assert_log "INFO: Saving Configuration to : config.txt"
assert_no_log "Configuration not saved"
grep -qxF "# --- Binding section --- " "$WORK/config.txt" || fail "config.txt has no binding section"
grep -qx "bind PrimaryFire .*" "$WORK/config.txt" || fail "config.txt lacks its bindings"
[ "$(tail -c 1 "$WORK/config.txt" | od -An -tx1 | tr -d ' ')" = 0a ] || fail "config.txt is cut short"
[ -n "${E2E_SNAPSHOTS:-}" ] && cp "$WORK"/station-*.png "$WORK"/box-*.png "$WORK"/browser-*.png "$E2E_SNAPSHOTS"/
exit 0
