# The main menu of the real program with the shipped data, driven by the
# mouse and the keys as a player would: the pointer highlights an item,
# the cursor keys walk into SETTINGS and back out, QUIT ends the program
# with status 0; NEW CAMPAIGN creates the galaxy and QUICK BATTLE starts a
# battle; a menu
# description without a "Menu" element stops the start cleanly.
source "$(dirname "$0")/lib.sh"
e2e_init
e2e_copy "$DRAV_SOURCE_DIR/game"
[ -n "${DISPLAY:-}" ] || fail "needs an X display (run under scripts/with-xvfb)"
export SDL_AUDIODRIVER=dummy

# Starts the game with the menu's pointer on NEW CAMPAIGN.
start_on_new_campaign()
{
    rm -f "$WORK"/dravlog.txt "$WORK"/snap*.png "$WORK"/view-*.png
    e2e_start -mouseSmooth 0 -maxFPS 15 -showStarfield 0 -showNebulas 0 "$@"
    e2e_wait_log "Entering Main loop." 60
    e2e_menu_point_first_item
}

start_on_new_campaign
e2e_keep_snapshot view-top.png
e2e_keys Down Down Down Return  # SETTINGS
e2e_keep_snapshot view-settings.png
e2e_keys Up Up Return  # past the escape icon to BACK
e2e_wait_log "Selecting: KeysSetupDone" 30
e2e_keys Up Up Return  # back at NEW CAMPAIGN: past the escape icon to QUIT
e2e_wait_log "Selecting: Quit" 30
e2e_wait_exit 60
assert_status 0
assert_exists view-top.png
assert_exists view-settings.png
assert_no_log "Selecting: NewCampaign"
assert_log "INFO: Cleanup complete. Ready to Exit."
[ -n "${E2E_SNAPSHOTS:-}" ] && cp "$WORK"/view-*.png "$E2E_SNAPSHOTS"/

start_on_new_campaign
e2e_keys Return
e2e_wait_log "Selecting: NewCampaign" 30
e2e_wait_log "CREATING PLANETS" 30
e2e_stop 60
assert_status 0

# QUICK BATTLE: a click anywhere on its board launches the battle.
start_on_new_campaign
e2e_keys Down Down Down Down Return
e2e_look_until 60 "the board of QUICK BATTLE" e2e_shows_quick_battle_board
cp "$WORK/$E2E_SNAP" "$WORK/view-quick-battle.png" || fail "cannot keep $E2E_SNAP"
e2e_click_until e2e_logged "sounds/voiceGo.wav not cached"
e2e_stop 60
assert_status 0

# A description without a "Menu" element, or none at all: no half-built
# start, and an exit status a launcher can tell from a quit.
check_no_menu()
{
    rm -f "$WORK/dravlog.txt"
    e2e_run 30
    assert_status 1
    assert_log "$1"
    assert_no_log "Initialization complete OK."
    assert_no_log "Entering Main loop."
    assert_log "INFO: Cleanup complete. Ready to Exit."
}
echo '<?xml version="1.0"?><!-- Menu --><Options/>' | e2e_write data/system/Menu.xml
check_no_menu "*ERROR*: No Menu element in [system/Menu.xml]"
rm "$WORK/data/system/Menu.xml"
check_no_menu "system/Menu.xml"
