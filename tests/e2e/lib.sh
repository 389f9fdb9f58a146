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
# Every wait polls a check with e2e_until, within a time limit; a failed
# check prints the reason and the end of the log and exits 1. Only the
# process started here is ever signalled, by its pid.

set -u

DRAV_BIN=${DRAV_BIN:?DRAV_BIN must name the built program}
WORK=""
DRAV_PID=""
STATUS=""
E2E_HELD=""  # keys held down by e2e_keydown, released at exit
E2E_WINDOW=""
E2E_SNAP=""
E2E_FINDER_PID=""  # the pointer finder of e2e_pointer_at

_e2e_cleanup()
{
    if [ -n "$E2E_HELD" ]; then
        xdotool keyup $E2E_HELD 2>/dev/null
    fi
    if [ -n "$E2E_FINDER_PID" ]; then
        kill "$E2E_FINDER_PID" 2>/dev/null
        E2E_FINDER_PID=""
    fi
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

# Whether $1, a name at the top of the game's working directory, is one
# that the game writes when it runs (tests/runtime-files.txt).
e2e_runtime_name()
{
    local pattern
    if [ -z "${E2E_RUNTIME+set}" ]; then
        mapfile -t E2E_RUNTIME < <(grep -v -e '^#' -e '^$' "$(dirname "${BASH_SOURCE[0]}")/../runtime-files.txt")
        [ ${#E2E_RUNTIME[@]} -gt 0 ] || fail "tests/runtime-files.txt names nothing"
    fi
    for pattern in "${E2E_RUNTIME[@]}"; do
        # shellcheck disable=SC2053 # matched as a pattern
        [[ $1 == $pattern ]] && return 0
    done
    return 1
}

# Copies what is shipped in the game folder $1 into $WORK (or the folder
# $2): every entry at its top but those that the game writes when it runs,
# so whatever a player's runs left there (a config.txt, saved games,
# snapshots) plays no part in a test.
e2e_copy()
{
    local to=${2:-$WORK} name
    [ -d "$1" ] || fail "cannot copy $1: no folder"
    while IFS= read -r -d '' name; do
        e2e_runtime_name "$name" || cp -a "$1/$name" "$to/" || fail "cannot copy $1/$name"
    done < <(find "$1" -mindepth 1 -maxdepth 1 -printf '%f\0')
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

# e2e_until SECONDS WHAT CHECK...: runs the command CHECK... until it
# succeeds, a moment apart, for at most SECONDS, and fails saying that WHAT
# did not come within SECONDS. Once the time is up the check is not run
# again. When the program started here ends meanwhile the check is run once
# more and, failing, fails the wait at once.
e2e_until()
{
    local limit=$1 what=$2
    shift 2
    _e2e_until "$limit" "$what" "$@" || fail "$what: not within ${limit}s"
}

# The same, false when the time is up. A check can keep its state in
# variables of its caller: it runs in this shell. $E2E_PAUSE sets the
# moment between checks (0 for checks that take a snapshot, which waits
# for a pass of the program).
_e2e_until()
{
    local limit=$1 what=$2 end
    shift 2
    _e2e_now
    end=$((E2E_NOW + limit * 1000000))
    while :; do
        "$@" && return 0
        if [ -n "$DRAV_PID" ] && ! kill -0 "$DRAV_PID" 2>/dev/null; then
            "$@" && return 0
            wait "$DRAV_PID" 2>/dev/null
            STATUS=$?
            DRAV_PID=""
            fail "program ended (status $STATUS) before $what"
        fi
        _e2e_now
        [ "$E2E_NOW" -lt "$end" ] || return 1
        [ "${E2E_PAUSE:-0.1}" = 0 ] || sleep "${E2E_PAUSE:-0.1}"
    done
}

# Sets $E2E_NOW to the time in microseconds.
_e2e_now()
{
    E2E_NOW=${EPOCHREALTIME//[!0-9]/}
}

# Starts the program in $WORK in the background with the given arguments.
e2e_start()
{
    E2E_WINDOW=""
    (cd "$WORK" && exec "$DRAV_BIN" "$@") >"$WORK/stdout.txt" 2>&1 &
    DRAV_PID=$!
}

# Waits up to $1 seconds for the started program to end; sets $STATUS.
# Kills it and fails on time-out.
e2e_wait_exit()
{
    local limit=$1
    if ! _e2e_until "$limit" "its end" _e2e_ended; then
        kill -KILL "$DRAV_PID" 2>/dev/null
        wait "$DRAV_PID" 2>/dev/null
        DRAV_PID=""
        fail "program still running after ${limit}s"
    fi
    wait "$DRAV_PID"
    STATUS=$?
    DRAV_PID=""
}

_e2e_ended()
{
    ! kill -0 "$DRAV_PID" 2>/dev/null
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
    _e2e_until "$2" "logging: $1" e2e_logged "$1" || fail "no log line with '$1' after ${2}s"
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
# by its process id, so other tests' windows never match), waited for up
# to 30 s. In a command substitution follow it with "|| exit 1".
e2e_find_window()
{
    local window=""
    [ -n "$DRAV_PID" ] || fail "e2e_find_window: no program started"
    e2e_until 30 "a visible window of the program" _e2e_window_shown
    echo "$window"
}

# Whether the program has a visible window; sets $window of the caller.
_e2e_window_shown()
{
    window=$(xdotool search --onlyvisible --pid "$DRAV_PID" 2>/dev/null | head -n 1)
    [ -n "$window" ]
}

# Gives the window of the program started here the pointer and the
# keyboard focus, waiting until the X server has done it; sets $E2E_WINDOW.
# Every test that types keys does this first and holds the X input lock
# (tests/CMakeLists.txt), so no key reaches another test's window.
e2e_focus()
{
    E2E_WINDOW=$(e2e_find_window) || exit 1
    xdotool mousemove --window "$E2E_WINDOW" 512 384 || fail "cannot move the pointer"
    xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null ||
        xdotool windowfocus "$E2E_WINDOW" || fail "cannot focus the window"
}

# Types keys (xdotool names) at the program's window, focusing it again
# first when something else took the focus.
e2e_keys()
{
    [ -n "${E2E_WINDOW:-}" ] || e2e_focus
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$E2E_WINDOW" ] || e2e_focus
    xdotool key --delay 80 "$@" || fail "xdotool key $*"
}

# Asks for a snapshot with F12 and waits until its file is whole, or the
# program has logged that it failed to save it; sets $E2E_SNAP to the
# file's name ("snapNN.png" in $WORK). Its log line comes before its file,
# which is whole once it ends with the PNG end chunk.
e2e_snapshot()
{
    local before
    before=$(e2e_log_count "Writing snapshot: " 2>/dev/null)
    e2e_keys F12
    E2E_PAUSE=0.05 e2e_until 30 "the log line of the snapshot asked for with F12" \
        _e2e_more_than "${before:-0}" "Writing snapshot: "
    E2E_SNAP=$(grep -o "Writing snapshot: snap[0-9]*\.png" "$WORK/dravlog.txt" | tail -n 1)
    E2E_SNAP=${E2E_SNAP#Writing snapshot: }
    E2E_PAUSE=0.05 e2e_until 30 "the whole file $E2E_SNAP" _e2e_snapshot_ended
    # A snapshot that the program could not write (a full disk, a file
    # size limit) is none to look at; the program goes on.
    if ! _e2e_snapshot_whole; then
        echo "snapshot $E2E_SNAP not written: the program failed to save it"
    fi
}

# Whether the file of the last snapshot is whole or the program logged
# that it failed to save it.
_e2e_snapshot_ended()
{
    _e2e_snapshot_whole || awk -v line="Writing snapshot: $E2E_SNAP" 'index($0, line) { after = 1 }
        after && /Failed to save snapshot/ { failed = 1 } END { exit !failed }' "$WORK/dravlog.txt"
}

_e2e_snapshot_whole()
{
    [ "$(tail -c 8 "$WORK/$E2E_SNAP" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 49454e44ae426082 ]
}

# e2e_look_until SECONDS WHAT CHECK...: takes snapshots until the command
# CHECK... succeeds on the last one ($E2E_SNAP), for at most SECONDS, and
# fails saying that WHAT never showed. Each snapshot shows a later pass of
# the program than the one before, so what a pass draws late, or a busy
# machine shows slowly, is waited for; a state that never comes is not.
e2e_look_until()
{
    local limit=$1 what=$2
    shift 2
    E2E_PAUSE=0 _e2e_until "$limit" "$what" _e2e_look "$@" ||
        fail "$what: not shown in ${limit}s of snapshots (the last $E2E_SNAP)"
}

# A snapshot, then the check "$@" on it.
_e2e_look()
{
    e2e_snapshot
    "$@"
}

# Whether the last snapshot has at least $6 pixels of colour $5 in the box
# $1 $2 $3 $4 (x0 y0 x1 y1 from the top left; tests/e2e/pixels.py).
e2e_snapshot_has()
{
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/pixels.py" "$WORK/$E2E_SNAP" "$@"
}

# Puts the main menu's pointer on its first item (NEW CAMPAIGN): the
# window focused, the menu's pointer into its top left corner (it stops at
# the edges), then, one unit per pixel with the shipped mouse settings,
# onto the item; the moves are paced so that most come in passes of their
# own (a pass takes only its last). The smoothed motion goes on for a few
# passes after the last move (0.3 of the pass before), so snapshots, each
# of a later pass, are looked at until one shows the item's highlight (its
# larger text reaches left of x=405); after ten without it, a busy machine
# lost some of the motion and the walk is made again, for up to 90 s.
e2e_point_at_first_item()
{
    local looks=10
    e2e_focus
    E2E_PAUSE=0 _e2e_until 90 "the highlight of NEW CAMPAIGN" _e2e_walk_to_first_item ||
        fail "the menu's pointer does not reach NEW CAMPAIGN in 90s (the last $E2E_SNAP)"
}

# One look of e2e_point_at_first_item, after a walk when the last one is
# ten looks old; $looks of the caller counts the looks since the walk.
_e2e_walk_to_first_item()
{
    if [ "$looks" -ge 10 ]; then
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            xdotool mousemove_relative -- -150 -150
            sleep 0.03
        done
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            xdotool mousemove_relative -- 50 27
            sleep 0.05
        done
        looks=0
    fi
    looks=$((looks + 1))
    e2e_snapshot
    _e2e_first_item_lit
}

# Whether the last snapshot shows the highlight of the main menu's first
# item.
_e2e_first_item_lit()
{
    e2e_snapshot_has 335 255 405 290 yellow 40 >/dev/null
}

# e2e_quiet_orbit PATH: writes at PATH in $WORK a level pack whose one
# level holds a single enemy, far outside the view, that sets out only
# after ten minutes: a battle that neither docks (an empty orbit docks 7 s
# after it began) nor fills the sky with fire while a busy machine gets
# through the looks.
e2e_quiet_orbit()
{
    e2e_write "$1" <<'EOF'
<?xml version="1.0" ?>
<LevelPack>
  <Level Position="0" Title="Quiet orbit">
    <Enemy spawnTime="600"><Model Name="BigFoot"/><SpawnPoint x="500" y="500" z="0"/><Home x="500" y="500" z="0"/>
      <EntryPath Name="paths/EntryTopDive"/><IdlePath Name="paths/IdleBob"/></Enemy>
  </Level>
</LevelPack>
EOF
}

# From the main menu of the started program into a quick battle: the
# menu's pointer onto NEW CAMPAIGN; four down is QUICK BATTLE, whose board
# a click launches. The board may show many passes late on a busy
# machine, and a click before it is lost: snapshots until the board
# shows, then clicks until the battle has begun.
e2e_quick_battle()
{
    e2e_point_at_first_item
    e2e_keys Down Down Down Down Return
    e2e_look_until 60 "the board of QUICK BATTLE" e2e_shows_quick_battle_board
    e2e_click_until e2e_logged "sounds/voiceGo.wav not cached"
}

# Whether the last snapshot shows the board of QUICK BATTLE: the white
# start of its CLICK TO LAUNCH, where the main menu shows only the dark
# left of its yellow SETTINGS.
e2e_shows_quick_battle_board()
{
    e2e_snapshot_has 380 425 450 455 white 100 >/dev/null
}

# e2e_keep_snapshot NAME [settled]: keeps a snapshot of what is shown now
# as $WORK/NAME and leaves its snapNN.png name in $E2E_SNAP. With
# "settled" another snapshot goes first: a pass hands on its motion after
# its keys, so the second of two snapshots is the first to show a move
# made before the first.
e2e_keep_snapshot()
{
    [ "${2:-}" != settled ] || e2e_snapshot
    e2e_snapshot
    cp "$WORK/$E2E_SNAP" "$WORK/$1" || fail "no snapshot $E2E_SNAP"
}

# Where the pointer's drawn tip (the top left of its light blue, as
# e2e_pointer_at finds it) stands from the point that it clicks, in screen
# units, x to the right and y up. The anchor of the pointer sprite in
# bitmaps/menuIcons sets it; with "0 0" here, a pointer stopped in the top
# left corner, at (0, 750), is found at (0, 750) plus these.
E2E_POINTER_TIP="3 -1"

# Prints the screen point (1000 x 750 units, origin at the bottom left)
# that the pointer shown in the snapshot $1 clicks, found by its light
# blue; nothing when no pointer shows. One python finds it in every
# snapshot (e2e_menu_point starts it): on a busy machine a python of its
# own for each look takes seconds to start.
e2e_pointer_at()
{
    local at
    [ -n "$E2E_FINDER_PID" ] || _e2e_finder_start
    echo "$1" >&"${E2E_FINDER[1]}"
    IFS= read -r -t 60 -u "${E2E_FINDER[0]}" at || fail "no answer from the pointer finder in 60s"
    echo "$at"
}

_e2e_finder_start()
{
    coproc E2E_FINDER {
        exec /usr/bin/python3 -u -c '
import sys
import numpy as np
from PIL import Image
tip_x, tip_y = float(sys.argv[1]), float(sys.argv[2])
for line in sys.stdin:
    a = np.asarray(Image.open(line.rstrip("\n")).convert("RGB")).astype(int)
    h, w = a.shape[:2]
    # The fill of the pointer; the empty check boxes come close to it.
    m = (abs(a[:, :, 0] - 120) <= 6) & (abs(a[:, :, 1] - 210) <= 6) & (a[:, :, 2] >= 248)
    ys, xs = np.nonzero(m)
    at = ""
    if len(xs) >= 8:
        # The sprite is where that blue is densest; stray pixels elsewhere.
        cells, counts = np.unique((ys // 24) * 10000 + xs // 24, return_counts=True)
        cy, cx = divmod(int(cells[counts.argmax()]), 10000)
        near = (abs(xs - 24 * cx - 12) < 30) & (abs(ys - 24 * cy - 12) < 30)
        if near.sum() >= 8:
            at = "%d %d" % (round(xs[near].min() * 1000.0 / w - tip_x), round(750 - ys[near].min() * 750.0 / h - tip_y))
    print(at)
' $E2E_POINTER_TIP
    }
}

# Puts the pointer of the current screen on the screen point ($1, $2) in
# menu units (1000 x 750, origin at the bottom left); with $3 "unseen" on
# one where the screen draws no pointer (the galactic map draws its own
# cursor). The program must run in its 1024x768 window with
# "-mouseSmooth 0": the shipped sensitivity then moves the pointer one
# unit per pixel that the X pointer moves. In another window size set
# E2E_WINDOW_WIDTH, E2E_WINDOW_HEIGHT and E2E_MENU_UNIT, the menu units
# per pixel (the program run with "-mouseSensitivity" 0.1 times that): 2
# for 640x480.
#
# Every screen has a pointer of its own, so the pointer is found on a
# snapshot, and the X pointer jumps by the way still to go: an absolute
# move, which the X server does not speed up. A snapshot after it shows
# where the pointer got to. The input takes the last motion of each pass
# and hands it on at the pass's end, after the keys, so the second of two
# snapshots is the first to show a jump made before them; on a busy
# machine a jump may show later still, or never (SDL now and then takes
# one without passing it on), and a screen just chosen may show a few
# passes late, while the one before still does: a pointer that has not
# moved, or is gone, is looked at twice more before the way is measured
# again. When no pointer shows (it hangs below the bottom edge), or the X
# pointer has no room for the way, the X pointer jumps to the window's
# bottom right and then to its top left: whatever came before, the
# pointer then stands in the screen's top left corner (it stops at the
# edges), with room for any way. An unseen point is reached from there,
# and reached when the pointer has left the corner and shows nowhere. SDL
# swallows motion that ends within 8 pixels of the window's edge, so no
# jump goes there. Looks go on for up to 60 s.
e2e_menu_point()
{
    local tx=$1 ty=$2 unseen=${3:-} unit=${E2E_MENU_UNIT:-1} w=${E2E_WINDOW_WIDTH:-1024} h=${E2E_WINDOW_HEIGHT:-768}
    local at="" before="" again=0 aligned="" from_corner="" x y px py nx ny tolerance
    tolerance=$((2 * unit + 1))
    [ -n "${E2E_WINDOW:-}" ] || e2e_focus
    [ -n "$E2E_FINDER_PID" ] || _e2e_finder_start
    E2E_PAUSE=0 _e2e_until 60 "the pointer at $tx,$ty" _e2e_menu_point_look ||
        fail "the pointer does not reach $tx,$ty in 60s (at ${at:-nowhere})"
}

# One look of e2e_menu_point, in its variables: true when the pointer has
# reached the point, else the next jump made.
_e2e_menu_point_look()
{
    e2e_keep_snapshot pointer.png settled
    at=$(e2e_pointer_at "$WORK/pointer.png") || exit 1
    if [ -n "$before" ] && { [ -z "$at" ] || [ "$at" = "$before" ]; } && [ "$again" -lt 2 ]; then
        again=$((again + 1))
        return 1
    fi
    again=0
    if [ -z "$at" ] && [ -n "$before" ] && [ -n "$unseen" ] && [ -n "$from_corner" ]; then
        return 0
    fi
    nx=-1
    if [ -n "$at" ]; then
        read -r x y <<<"$at"
        if [ $((tx - x)) -le "$tolerance" ] && [ $((x - tx)) -le "$tolerance" ] &&
            [ $((ty - y)) -le "$tolerance" ] && [ $((y - ty)) -le "$tolerance" ]; then
            return 0
        fi
        # An unseen point is reached from the corner alone.
        if [ -z "$unseen" ] || { [ -n "$aligned" ] && [ "$x" -le 10 ] && [ "$y" -ge 740 ]; }; then
            read -r px py <<<"$(_e2e_pointer_in_window)"
            nx=$((px + (tx - x) / unit))
            ny=$((py + (y - ty) / unit))
        fi
    fi
    if [ "$nx" -lt 10 ] || [ "$nx" -gt $((w - 12)) ] || [ "$ny" -lt 9 ] || [ "$ny" -gt $((h - 9)) ]; then
        _e2e_jump $((w - 12)) $((h - 9))
        _e2e_jump 10 9
        before="" aligned=1
        return 1
    fi
    before=$at from_corner=$aligned aligned=""
    _e2e_jump "$nx" "$ny"
    return 1
}

# Prints where the X pointer stands in the program's window, in pixels
# from its top left.
_e2e_pointer_in_window()
{
    local WINDOW X Y WIDTH HEIGHT SCREEN left top
    eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
    left=$X top=$Y
    eval "$(xdotool getmouselocation --shell)"
    echo $((X - left)) $((Y - top))
}

# Moves the X pointer to ($1, $2) in the program's window, in pixels from
# its top left.
_e2e_jump()
{
    # --sync: the server has moved the pointer before the key that follows
    # (it would wait for ever for a move to where the pointer already is).
    [ "$(_e2e_pointer_in_window)" = "$1 $2" ] && return 0
    timeout 30 xdotool mousemove --sync --window "$E2E_WINDOW" "$1" "$2" ||
        fail "pointer not moved to $1,$2 in 30s"
}

# Presses and releases the first mouse button, each in a pass of its own.
e2e_click()
{
    xdotool mousedown 1
    e2e_snapshot
    xdotool mouseup 1
    e2e_snapshot
}

# Clicks until the check "$@" (a command) succeeds, for up to 60 s: the
# check comes at once after the click, then after each of five snapshots
# a moment apart, passes of the program that give it time to show the
# effect, and only then comes the next click. A busy machine now and then
# loses a click; a click that worked is never repeated.
e2e_click_until()
{
    local looks=5
    E2E_PAUSE=0 _e2e_until 60 "an effect of the clicks ($*)" _e2e_click_look "$@" ||
        fail "no effect of the clicks in 60s: $*"
}

# One step of e2e_click_until: a click when the last one is five looks
# old ($looks of the caller), else a snapshot; then the check.
_e2e_click_look()
{
    if [ "$looks" -ge 5 ]; then
        e2e_click
        looks=0
    else
        sleep 0.2
        e2e_snapshot
        looks=$((looks + 1))
    fi
    "$@" >/dev/null
}

# How many log lines contain the fixed text $1.
e2e_log_count()
{
    grep -cF -- "$1" "$WORK/dravlog.txt"
}

# Clicks at the screen point ($1, $2) (menu units, as e2e_menu_point)
# until one more log line than before holds the fixed text $3, for up to
# 90 s. With $4 "here" the pointer stays where it is. A screen chosen just
# before may show late, its pointer found where the one before it stood:
# when two clicks do nothing, the pointer is put there again.
e2e_click_at()
{
    local before looks=5 clicks=2
    before=$(e2e_log_count "$3")
    E2E_PAUSE=0 _e2e_until 90 "a log line '$3' of the clicks at $1,$2" _e2e_click_at_look "$@" ||
        fail "no effect of the clicks at $1,$2 in 90s: $3"
}

# One step of e2e_click_at: the pointer put on the point again when two
# clicks did nothing ($clicks of the caller), then a step of
# e2e_click_until.
_e2e_click_at_look()
{
    if [ "$looks" -ge 5 ]; then
        if [ "$clicks" -ge 2 ]; then
            [ "${4:-}" = here ] || e2e_menu_point "$1" "$2"
            clicks=0
        fi
        clicks=$((clicks + 1))
    fi
    _e2e_click_look _e2e_more_than "$before" "$3"
}

_e2e_more_than()
{
    [ "$(e2e_log_count "$2")" -gt "$1" ]
}

# Whether the log holds a line containing the fixed text $1.
e2e_logged()
{
    grep -qF -- "$1" "$WORK/dravlog.txt" 2>/dev/null
}

# Whether the last snapshot has no pixel of colour $5 in the box $1..$4.
e2e_snapshot_lacks()
{
    ! e2e_snapshot_has "$1" "$2" "$3" "$4" "$5" 1
}

# e2e_menu_point onto the main menu's first item (NEW CAMPAIGN), for a
# program started with "-mouseSmooth 0"; snapshots confirm the item's
# highlight (its swollen text reaches left of x=405), and after five
# without it the pointer is put there again, for up to 90 s.
e2e_menu_point_first_item()
{
    local looks=5
    E2E_PAUSE=0 _e2e_until 90 "the highlight of NEW CAMPAIGN" _e2e_point_first_item_look ||
        fail "the menu's pointer does not reach NEW CAMPAIGN in 90s (the last $E2E_SNAP)"
}

# One look of e2e_menu_point_first_item, after pointing again when the
# last time is five looks old ($looks of the caller).
_e2e_point_first_item_look()
{
    if [ "$looks" -ge 5 ]; then
        e2e_menu_point 500 475
        looks=0
    fi
    looks=$((looks + 1))
    sleep 0.2
    e2e_snapshot
    _e2e_first_item_lit
}

# Holds the key $1 down (at the focused window) until e2e_keyup; a test
# that fails meanwhile leaves no key pressed for the next one.
e2e_keydown()
{
    [ -n "${E2E_WINDOW:-}" ] || e2e_focus
    xdotool keydown "$1" || fail "xdotool keydown $1"
    E2E_HELD="$E2E_HELD $1"
}

e2e_keyup()
{
    xdotool keyup "$1"
}
