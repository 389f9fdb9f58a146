# What stands at "dravlog.txt" in the working directory. A FIFO (nobody
# reads it), a link to one, a folder, or a folder where no file can be
# made: the program says so in one line on stderr, starts without a log
# file and quits cleanly when asked. A regular file is emptied and
# written.
source "$(dirname "$0")/lib.sh"
e2e_init
e2e_copy "$DRAV_SOURCE_DIR/game"
[ -n "${DISPLAY:-}" ] || fail "needs an X display (run under scripts/with-xvfb)"
export SDL_AUDIODRIVER=dummy
WRAPPER=""
trap 'chmod u+w "$WORK" 2>/dev/null; [ -z "$WRAPPER" ] || rm -f "$WRAPPER"; _e2e_cleanup' EXIT

NOT_REGULAR="Unable to open the log file dravlog.txt: not a regular file; running without it"

# check_without_log WHAT LINE: the program started in $WORK writes the
# line LINE on stderr, and no other line naming the log, shows its window
# and quits with 0 on SIGTERM. The line comes before main, so a start that
# waits on the log fails here at once, named.
check_without_log()
{
    local what=$1 line=$2
    e2e_start
    _e2e_until 30 "$what: a line on stderr" grep -qF "dravlog.txt" "$WORK/stdout.txt" ||
        fail "$what: no line on stderr after 30s: the start hangs on opening dravlog.txt"
    e2e_find_window >/dev/null
    e2e_stop 60
    assert_status 0
    [ "$(grep -F "dravlog.txt" "$WORK/stdout.txt")" = "$line" ] ||
        fail "$what: stderr lines naming the log: $(grep -F "dravlog.txt" "$WORK/stdout.txt")"
}

mkfifo "$WORK/dravlog.txt" || fail "cannot make the FIFO"
check_without_log "dravlog.txt as a FIFO" "$NOT_REGULAR"
[ -p "$WORK/dravlog.txt" ] || fail "dravlog.txt is no FIFO any more"
rm "$WORK/dravlog.txt"

mkfifo "$WORK/pipe" || fail "cannot make the FIFO"
ln -s pipe "$WORK/dravlog.txt"
check_without_log "dravlog.txt as a link to a FIFO" "$NOT_REGULAR"
[ -p "$WORK/pipe" ] || fail "the linked FIFO is no FIFO any more"
rm "$WORK/dravlog.txt" "$WORK/pipe"

mkdir "$WORK/dravlog.txt"
check_without_log "dravlog.txt as a folder" "$NOT_REGULAR"
[ -z "$(ls -A "$WORK/dravlog.txt")" ] || fail "something was written into the folder dravlog.txt"
rmdir "$WORK/dravlog.txt"

# A folder the program may not write to. Root writes anywhere unless it
# runs without the capabilities that override file permissions.
touch "$WORK/stdout.txt"
chmod 0555 "$WORK"
bin=$DRAV_BIN
if [ "$(id -u)" = 0 ]; then
    WRAPPER=$(mktemp "${TMPDIR:-/tmp}/drav-e2e-bin-XXXXXX")
    printf '#!/bin/sh\nexec setpriv --bounding-set -dac_override,-dac_read_search,-fowner "%s" "$@"\n' \
        "$bin" >"$WRAPPER"
    chmod 0755 "$WRAPPER"
    DRAV_BIN=$WRAPPER
fi
check_without_log "dravlog.txt in a read-only folder" \
    "Unable to open the log file dravlog.txt: Permission denied; running without it"
assert_absent dravlog.txt
DRAV_BIN=$bin
chmod 0755 "$WORK"

# A regular file: emptied at the start, then written as always.
echo "a line of an earlier run" >"$WORK/dravlog.txt"
e2e_start
e2e_wait_log "Entering Main loop." 60
e2e_stop 60
assert_status 0
assert_no_log "a line of an earlier run"
[ "$(sed -n 1p "$WORK/dravlog.txt")" = "INFO: ----------------------------------" ] ||
    fail "the log does not start with the banner"
assert_log "INFO: Cleanup complete. Ready to Exit."
! grep -qF "dravlog.txt" "$WORK/stdout.txt" || fail "stderr names the log: $(cat "$WORK/stdout.txt")"
echo "ok"
