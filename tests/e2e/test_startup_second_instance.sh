# A second instance while a first one holds the pointer grab: it waits a
# bounded time for the pointer, warns and goes on without it, and ends
# cleanly when asked; a quit request while it waits for the pointer ends
# it at once, cleanly. Started in the first one's folder, it empties the
# log they share, and from then on both keep their lines whole.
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

# 3. A second copy in the first one's folder, both quit with SIGTERM:
# every line from its start on is kept whole, both closing lines too,
# and each copy holds one descriptor on the log.
LOG="$FIRST/dravlog.txt"
(cd "$FIRST" && exec "$DRAV_BIN") >"$FIRST/stdout-second.txt" 2>&1 &
SECOND_PID=$!
trap 'kill -KILL "$FIRST_PID" "$SECOND_PID" 2>/dev/null; wait "$FIRST_PID" "$SECOND_PID" 2>/dev/null; _e2e_cleanup' EXIT
second_up()
{
    kill -0 "$SECOND_PID" 2>/dev/null || fail "the second copy in the first one's folder ended"
    sed -n '/going on without capturing it/,$p' "$LOG" | grep -qF "Entering Main loop."
}
e2e_until 60 "the main loop of the second copy in the first one's folder" second_up
for pid in "$FIRST_PID" "$SECOND_PID"; do
    n=$(find "/proc/$pid/fd" -lname "$(readlink -f "$LOG")" | wc -l)
    [ "$n" = 1 ] || fail "process $pid holds $n descriptors on its log"
done
for pid in "$FIRST_PID" "$SECOND_PID"; do
    kill -TERM "$pid"
    wait "$pid"
    [ $? -eq 0 ] || fail "a copy in the shared folder did not end cleanly"
done
closing=$(grep -cxF "INFO: Cleanup complete. Ready to Exit." "$LOG")
[ "$closing" = 2 ] || fail "$closing closing lines in the shared log, expected 2"
[ "$(tr -d '\000' <"$LOG" | wc -c)" = "$(wc -c <"$LOG")" ] || fail "NUL bytes in the shared log"
# A torn line lacks its start, or has another line's start inside (a sum
# of repeated lines names the line it sums up).
PREFIX='(DEBUG|INFO|WARNING|\*ERROR\*|FATAL|TRACE): '
torn=$(grep -vE "^\$|^ *$PREFIX" "$LOG"; grep -E ".$PREFIX" "$LOG" |
    grep -vE '^INFO: Repeated [0-9]+ more times?: ')
[ -z "$torn" ] || fail "torn lines in the shared log: $(echo "$torn" | head -n 3)"
echo "ok"
