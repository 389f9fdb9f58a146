# The settings menus of the real program with the shipped data, driven as
# a new player would: SHOW FPS switched on, the primary fire key rebound to
# Q, the resolution stepped to the next 4:3 mode and applied. After QUIT
# the written "config.txt" differs from that of a run without changes by
# exactly those lines, and a keyword given on the command line for this
# run only is not written. Stars and nebulas are off for the run, so the
# pixel checks see only the menu.
source "$(dirname "$0")/lib.sh"
e2e_init
e2e_copy "$DRAV_SOURCE_DIR/game"
[ -n "${DISPLAY:-}" ] || fail "needs an X display (run under scripts/with-xvfb)"
export SDL_AUDIODRIVER=dummy

# The program, from the main menu with NEW CAMPAIGN highlighted.
start()
{
    rm -f "$WORK"/dravlog.txt "$WORK"/config.txt "$WORK"/snap*.png "$WORK"/view-*.png
    e2e_start -mouseSmooth 0 -maxFPS 15 -showStarfield 0 -showNebulas 0
    e2e_wait_log "Entering Main loop." 60
    e2e_menu_point_first_item
}

# From the top level: up past the escape icon to QUIT.
quit()
{
    e2e_keys Up Up Return
    e2e_wait_log "Selecting: Quit" 30
    e2e_wait_exit 60
    assert_status 0
}

# A run without changes.
start
quit
cp "$WORK/config.txt" "$WORK/unchanged.txt"

start
e2e_keys Down Down Down Return  # SETTINGS
e2e_keys Down Down Down Return  # KEYS, PRIMARY FIRE highlighted
e2e_keep_snapshot view-keys.png
e2e_keys Return q  # waits for a key, gets Q
e2e_wait_log "Creating binding for PrimaryFire - 1:113" 30
e2e_keep_snapshot view-keys-rebound.png
e2e_keys Escape Return  # back in SETTINGS, into VIDEO
# SHOW FPS, then its tick (green) shows in the window's pixels; the tick
# of the resolution in use goes once the next mode is shown.
e2e_menu_point 190 245
e2e_click_until e2e_snapshot_has 256 495 430 530 green 10
e2e_menu_point 190 470  # the resolution's text
e2e_click_until e2e_snapshot_lacks 445 265 480 300 green
e2e_keep_snapshot view-video-stepped.png
# The apply box: at the label's width ("RESOLUTION " at 0.7 is 119.7 wide)
# plus 165, and half a check mark (24) to the left of it.
e2e_menu_point 455 470
e2e_click_until e2e_logged "Video Mode: OK (800x600"
e2e_keep_snapshot view-video-applied.png
e2e_keys Escape Escape
quit
[ -n "${E2E_SNAPSHOTS:-}" ] && cp "$WORK"/view-*.png "$E2E_SNAPSHOTS"/

changes=$(diff <(sort "$WORK/unchanged.txt") <(sort "$WORK/config.txt") | grep '^[<>]' | sort)
expected='< bind PrimaryFire SPACE
< set height = 768
< set showFPS = 0
< set width = 1024
> bind PrimaryFire Q
> set height = 600
> set showFPS = 1
> set width = 800'
[ "$changes" = "$expected" ] || fail "config.txt changed by:
$changes"
grep -qx 'set showStarfield = 1' "$WORK/config.txt" &&
    grep -qx 'set showNebulas = 1' "$WORK/config.txt" || fail "the command line's display switches were written"
