# Shared helpers for the end-to-end tests: source it from a test_*.sh.
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_init                      # fresh working directory $WORK, removed at exit
#   e2e_copy "$DRAV_SOURCE_DIR/game"   # copy a directory's contents into $WORK
#   e2e_run 20 +width 800         # run to the end (time-out in s); sets $STATUS
#   e2e_start -fullscreen         # or start in the background ($DRAV_PID)
#   e2e_wait_log "Initialization complete OK." 30
#   e2e_stop 10                   # SIGTERM (SDL's quit event), wait; sets $STATUS
#
# Every wait polls with a bounded time-out; a failed check prints the
# reason and the end of the log and exits 1. Only the process started here
# is ever signalled, by its pid.

set -u

DRAV_BIN=${DRAV_BIN:?DRAV_BIN must name the built program}
WORK=""
DRAV_PID=""
STATUS=""

_e2e_cleanup()
{
    if [ -n "$DRAV_PID" ] && kill -0 "$DRAV_PID" 2>/dev/null; then
        kill -KILL "$DRAV_PID" 2>/dev/null
        wait "$DRAV_PID" 2>/dev/null
    fi
    if [ -n "$WORK" ] && [ -z "${E2E_KEEP:-}" ]; then
        rm -rf "$WORK"
    fi
}

# Creates the working directory $WORK and arranges its removal.
# Set E2E_KEEP=1 to keep it for inspection.
e2e_init()
{
    WORK=$(mktemp -d "${TMPDIR:-/tmp}/drav-e2e-XXXXXX")
    trap _e2e_cleanup EXIT
    [ -x "$DRAV_BIN" ] || fail "program not built: $DRAV_BIN"
}

# Copies the contents of directory $1 into $WORK.
e2e_copy()
{
    cp -a "$1/." "$WORK/" || fail "cannot copy $1"
}

# Writes stdin to $WORK/$1, creating parent directories.
e2e_write()
{
    mkdir -p "$(dirname "$WORK/$1")"
    cat >"$WORK/$1"
}

fail()
{
    echo "FAIL: $*" >&2
    if [ -n "$WORK" ] && [ -f "$WORK/dravlog.txt" ]; then
        echo "--- end of dravlog.txt ---" >&2
        tail -n 25 "$WORK/dravlog.txt" >&2
    fi
    exit 1
}

# Starts the program in $WORK in the background with the given arguments.
e2e_start()
{
    (cd "$WORK" && exec "$DRAV_BIN" "$@") >"$WORK/stdout.txt" 2>&1 &
    DRAV_PID=$!
}

# Waits up to $1 seconds for the started program to end; sets $STATUS.
# Kills it and fails on time-out.
e2e_wait_exit()
{
    local limit=$1 waited=0
    while kill -0 "$DRAV_PID" 2>/dev/null; do
        if [ "$waited" -ge $((limit * 10)) ]; then
            kill -KILL "$DRAV_PID" 2>/dev/null
            wait "$DRAV_PID" 2>/dev/null
            DRAV_PID=""
            fail "program still running after ${limit}s"
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    wait "$DRAV_PID"
    STATUS=$?
    DRAV_PID=""
}

# Runs the program to its end with a time-out of $1 seconds; sets $STATUS.
e2e_run()
{
    local limit=$1
    shift
    e2e_start "$@"
    e2e_wait_exit "$limit"
}

# Asks the started program to quit (SIGTERM becomes SDL's quit event) and
# waits up to $1 seconds for it.
e2e_stop()
{
    kill -TERM "$DRAV_PID" 2>/dev/null
    e2e_wait_exit "$1"
}

# Waits up to $2 seconds for a log line containing the fixed text $1.
e2e_wait_log()
{
    local text=$1 limit=$2 waited=0
    until grep -qF -- "$text" "$WORK/dravlog.txt" 2>/dev/null; do
        if [ -n "$DRAV_PID" ] && ! kill -0 "$DRAV_PID" 2>/dev/null; then
            grep -qF -- "$text" "$WORK/dravlog.txt" 2>/dev/null && return 0
            fail "program ended before logging: $text"
        fi
        if [ "$waited" -ge $((limit * 10)) ]; then
            fail "no log line with '$text' after ${limit}s"
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
}

assert_status()
{
    [ "$STATUS" = "$1" ] || fail "exit status $STATUS, expected $1"
}

# The log holds a line containing the fixed text $1.
assert_log()
{
    grep -qF -- "$1" "$WORK/dravlog.txt" || fail "log lacks: $1"
}

assert_no_log()
{
    ! grep -qF -- "$1" "$WORK/dravlog.txt" || fail "log has: $1"
}

# The last line of the log is exactly $1.
assert_last_log_line()
{
    local last
    last=$(tail -n 1 "$WORK/dravlog.txt")
    [ "$last" = "$1" ] || fail "last log line is '$last', expected '$1'"
}

assert_exists()
{
    [ -e "$WORK/$1" ] || fail "missing: $1"
}

assert_absent()
{
    [ ! -e "$WORK/$1" ] || fail "should not exist: $1"
}

# The file $WORK/$1 equals the text on stdin.
assert_file()
{
    local expected
    expected=$(cat)
    [ -f "$WORK/$1" ] || fail "missing: $1"
    if [ "$(cat "$WORK/$1")" != "$expected" ]; then
        diff <(echo "$expected") "$WORK/$1" >&2
        fail "$1 differs from what was expected"
    fi
}

# Writes a resource pack $WORK/$1 of raw entries: e2e_make_pack out.dat
# name=file ... (file relative to $WORK).
e2e_make_pack()
{
    local out=$1
    shift
    (cd "$WORK" && /usr/bin/python3 - "$out" "$@" <<'PY'
import struct, sys
out, entries = sys.argv[1], sys.argv[2:]
data, directory = b"", b""
for entry in entries:
    name, path = entry.split("=", 1)
    blob = open(path, "rb").read()
    directory += name.encode() + b"\0" + struct.pack("<III", len(data), len(blob), len(blob))
    data += blob
block = struct.pack("<I", 0) + directory
with open(out, "wb") as f:
    f.write(data + block + struct.pack("<II", len(block), 0xFBFB3755))
PY
    ) || fail "cannot write pack $out"
}

# Prints the id of the visible window of the program started here (found
# by its process id, so other tests' windows never match), polled for up
# to 10 s.
e2e_find_window()
{
    local window=""
    [ -n "$DRAV_PID" ] || fail "e2e_find_window: no program started"
    for _ in $(seq 1 100); do
        window=$(xdotool search --onlyvisible --pid "$DRAV_PID" 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "no window of the program"
    echo "$window"
}

# Types the keys (xdotool key names) into the program's window.
e2e_keys()
{
    xdotool key --delay 80 "$@" || fail "xdotool key $*"
}

# Presses F12 and waits until the program has written that snapshot: by
# then it has handled everything sent before. Sets $E2E_SNAP to the file's
# name.
e2e_sync()
{
    local before waited=0
    before=$(grep -c "Writing snapshot: " "$WORK/dravlog.txt" 2>/dev/null)
    e2e_keys F12
    until [ "$(grep -c "Writing snapshot: " "$WORK/dravlog.txt" 2>/dev/null)" -gt "$before" ]; do
        [ "$waited" -lt 200 ] || fail "no snapshot written after 20s"
        sleep 0.1
        waited=$((waited + 1))
    done
    E2E_SNAP=$(grep "Writing snapshot: " "$WORK/dravlog.txt" | tail -n 1 | sed 's/.*Writing snapshot: //')
}

# Takes a snapshot and keeps it as $WORK/$1. The log line comes before
# the file is written; the next snapshot's line comes after it.
e2e_snapshot()
{
    local taken
    e2e_sync
    taken=$E2E_SNAP
    e2e_sync
    cp "$WORK/$taken" "$WORK/$1" || fail "no snapshot $taken"
}

# Puts the menu's pointer on the screen point ($1, $2) in menu units
# (1000 x 750, origin at the bottom left). The program must run in its
# 1024x768 window with "-mouseSmooth 0": the shipped sensitivity then
# makes one unit per pixel. The input takes the last motion of each pass
# and hands it on at the pass's end, after the keys, so each move waits
# for snapshots. The X pointer jumps to the window's bottom right and
# then to its top left, 1002 by 750 pixels away: whatever came before, the
# menu's pointer then stands in its top left corner (it stops at the
# edges). The last jump goes from there. SDL swallows motion that ends
# within 8 pixels of the window's edge, so no jump goes there; and now and
# then, soon after the start, it takes a jump without passing it on, so
# the corner is reached twice.
e2e_menu_point()
{
    local window
    window=$(e2e_find_window)
    e2e_sync
    _e2e_jump "$window" 1012 759
    _e2e_jump "$window" 10 9
    _e2e_jump "$window" 1012 759
    _e2e_jump "$window" 10 9
    _e2e_jump "$window" $((10 + $1)) $((9 + 750 - $2))
}

_e2e_jump()
{
    # --sync: the server has moved the pointer before the key that follows.
    # The motion can still reach the program a pass or two after the keys
    # sent next, so a few passes go by before the next move.
    timeout 10 xdotool mousemove --sync --window "$1" "$2" "$3" ||
        fail "pointer not moved to $2,$3"
    local i
    for i in 1 2 3 4; do
        e2e_sync
    done
}

# Presses and releases the first mouse button, each in a pass of its own.
e2e_click()
{
    xdotool mousedown 1
    e2e_sync
    xdotool mouseup 1
    e2e_sync
}
