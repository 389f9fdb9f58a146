# The main menu of the real program with the shipped data, driven by the
# mouse and the keys as a player would: the pointer highlights an item,
# the cursor keys walk into SETTINGS and back out, QUIT ends the program
# with status 0; NEW CAMPAIGN and QUICK BATTLE start their game; a menu
# description without a "Menu" element stops the start cleanly.
# e2e: alone on the display
source "$(dirname "$0")/lib.sh"
e2e_init
e2e_copy "$DRAV_SOURCE_DIR/game"
[ -n "${DISPLAY:-}" ] || fail "needs an X display (run under scripts/with-xvfb)"
export SDL_AUDIODRIVER=dummy

keys()
{
    e2e_keys "$@"
}

# Starts the game with its pointer on NEW CAMPAIGN.
start_on_new_campaign()
{
    rm -f "$WORK"/dravlog.txt "$WORK"/snap*.png
    e2e_start "$@"
    e2e_wait_log "Entering Main loop." 60
    e2e_point_at_first_item
}

start_on_new_campaign
menu_snap=$E2E_SNAP
keys Down Down Down Return  # SETTINGS
e2e_snapshot
settings_snap=$E2E_SNAP
keys Up Up Return  # past the escape icon to BACK
e2e_wait_log "Selecting: KeysSetupDone" 10
keys Up Up Return  # back at NEW CAMPAIGN: past the escape icon to QUIT
e2e_wait_log "Selecting: Quit" 10
e2e_wait_exit 20
assert_status 0
assert_exists "$menu_snap"
assert_exists "$settings_snap"
assert_no_log "Selecting: NewCampaign"
assert_log "INFO: Cleanup complete. Ready to Exit."
[ -n "${E2E_SNAPSHOTS:-}" ] && cp "$WORK/$menu_snap" "$WORK/$settings_snap" "$E2E_SNAPSHOTS"/

start_on_new_campaign
keys Return
e2e_wait_log "Selecting: NewCampaign" 10
e2e_stop 20
assert_status 0

# QUICK BATTLE: a click anywhere on its board launches the battle.
start_on_new_campaign
keys Down Down Down Down Return
e2e_snapshot
xdotool click 1
e2e_wait_log "sounds/voiceGo.wav not cached" 10
e2e_stop 20
assert_status 0

# A description without a "Menu" element: no half-built start.
echo '<?xml version="1.0"?><!-- Menu --><Options/>' | e2e_write data/system/Menu.xml
rm -f "$WORK/dravlog.txt"
e2e_run 30
assert_status 0
assert_log "*ERROR*: No Menu element in [system/Menu.xml]"
assert_no_log "Initialization complete OK."
assert_no_log "Entering Main loop."
assert_log "INFO: Cleanup complete. Ready to Exit."
