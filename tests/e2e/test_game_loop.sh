# The real program with the shipped data under X: it reaches its main loop
# with the window up and captioned, a SIGTERM (SDL's quit event) ends it
# cleanly with exit status 0 and the configuration written; a window asked
# for at 1280x1024 comes up at 1280x960 with the two aspect warnings, one
# far larger than the screen at the default 640x480; and without
# "icon.bmp", fonts or an X display the start fails, the program still
# shuts down cleanly and exits with status 1.
source "$(dirname "$0")/lib.sh"
e2e_init
e2e_copy "$DRAV_SOURCE_DIR/game"
[ -n "${DISPLAY:-}" ] || fail "needs an X display (run under scripts/with-xvfb)"

e2e_start
e2e_wait_log "Entering Main loop." 60
window=$(e2e_find_window) || exit 1
xprop -id "$window" WM_NAME | grep -qF '"Kelvaroth"' || fail "window caption is not Kelvaroth"
xprop -id "$window" WM_ICON_NAME | grep -qF '"Drav"' || fail "icon caption is not Drav"
eval "$(xdotool getwindowgeometry --shell "$window")"
# The shipped configuration asks for 1024x768.
[ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ] || fail "window is ${WIDTH}x${HEIGHT}, expected 1024x768"
e2e_stop 60
assert_status 0
assert_log "INFO: Initialization complete OK."
assert_log "INFO: Shutting down..."
assert_log "INFO: Saving Configuration to : config.txt"
assert_log "INFO: Video shutdown..."
assert_log "INFO: Cleanup complete. Ready to Exit."
assert_exists config.txt
grep -q '^# --- Variable section --- ' "$WORK/config.txt" || fail "config.txt has no variable section"
grep -q '^set width = 1024$' "$WORK/config.txt" || fail "config.txt lacks the window width"

# A fresh start with the given arguments reaches its main loop in a
# window of WIDTH x HEIGHT and ends on SIGTERM with status 0.
check_window()
{
    local want_width=$1 want_height=$2
    shift 2
    rm -f "$WORK/dravlog.txt" "$WORK/config.txt"
    e2e_start "$@"
    e2e_wait_log "Entering Main loop." 60
    window=$(e2e_find_window) || exit 1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" = "$want_width" ] && [ "$HEIGHT" = "$want_height" ] ||
        fail "window is ${WIDTH}x${HEIGHT}, expected ${want_width}x${want_height}"
    e2e_stop 60
    assert_status 0
}

# 4:3 unless told otherwise.
check_window 1280 960 -width 1280 -height 1024
assert_log "WARNING: Adjusting height to be 3/4 of width (1024 -> 960)."
assert_log "WARNING: To allow any aspect ratio set allowAnyAspectRatio to true in config file."
assert_log "INFO: Video Mode: OK (1280x960x"

# A window far larger than the screen (its size asked of the X server) is
# a failed mode, not a start that never ends: the default mode opens instead.
screen=$(xdpyinfo | awk '/^  dimensions:/ { print $2; exit }')
[ -n "$screen" ] || fail "xdpyinfo gave no screen size"
check_window 640 480 -width 16000 -height 12000
assert_log "*ERROR*: Video Mode: failed #16000x12000 is more than twice the size of the screen ($screen)"
assert_log "WARNING: Video Mode: going back to 640x480"
assert_no_log "Video Mode: OK (16000x12000"

# A start that stops at a failure still shuts down in full, then exits 1.
check_failed_start()
{
    assert_status 1
    assert_no_log "Initialization complete OK."
    assert_no_log "Entering Main loop."
    assert_log "INFO: Shutting down..."
    assert_log "INFO: Cleanup complete. Ready to Exit."
    assert_exists config.txt
}

# No window: the display cannot be opened.
rm -f "$WORK/dravlog.txt" "$WORK/config.txt"
DISPLAY=:nosuchdisplay e2e_run 30
check_failed_start

# No fonts.
rm -f "$WORK/dravlog.txt" "$WORK/config.txt"
mkdir "$WORK/fonts.away" && mv "$WORK"/data/bitmaps/*.font "$WORK/fonts.away/"
e2e_run 30
check_failed_start
mv "$WORK"/fonts.away/*.font "$WORK/data/bitmaps/"

# No icon: the start fails at the display.
rm -f "$WORK/icon.bmp" "$WORK/dravlog.txt" "$WORK/config.txt"
e2e_run 30
assert_log "*ERROR*: Unable to load Icon"
check_failed_start
