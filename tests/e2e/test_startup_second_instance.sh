# A second instance while a first one holds the pointer grab: it waits a
# bounded time for the pointer, warns and goes on without it, and ends
# cleanly when asked; a quit request while it waits for the pointer ends
# it at once, cleanly.
source "$(dirname "$0")/lib.sh"
e2e_init
[ -n "${DISPLAY:-}" ] || fail "needs an X display (run under scripts/with-xvfb)"

FIRST="$WORK/first"
mkdir -p "$FIRST"
e2e_copy "$DRAV_SOURCE_DIR/game" "$FIRST"
(cd "$FIRST" && exec "$DRAV_BIN") >"$FIRST/stdout.txt" 2>&1 &
FIRST_PID=$!
trap 'kill -KILL "$FIRST_PID" 2>/dev/null; wait "$FIRST_PID" 2>/dev/null; _e2e_cleanup' EXIT
first_up()
{
    grep -qF "Entering Main loop." "$FIRST/dravlog.txt" 2>/dev/null && return 0
    kill -0 "$FIRST_PID" 2>/dev/null || fail "the first instance ended"
    return 1
}
e2e_until 60 "the main loop of the first instance" first_up
e2e_copy "$DRAV_SOURCE_DIR/game"

# 1. Without the pointer.
e2e_start
e2e_wait_log "Entering Main loop." 60
assert_log "WARNING: Video: the pointer is held by another program, going on without capturing it"
e2e_stop 60
assert_status 0
assert_log "INFO: Cleanup complete. Ready to Exit."

# 2. Asked to quit while it waits.
rm -f "$WORK/dravlog.txt"
e2e_start
e2e_wait_log "bitmaps/board not cached" 60
e2e_stop 60
assert_status 0
assert_no_log "the pointer is held by another program"
assert_log "INFO: Cleanup complete. Ready to Exit."

kill -TERM "$FIRST_PID"
wait "$FIRST_PID"
[ $? -eq 0 ] || fail "the first instance did not end cleanly"
echo "ok"
