# The waits of lib.sh keep their time limits: a check that never holds
# fails the wait once its limit has passed, not before and not much later,
# saying what did not come and the limit; a check that holds later ends
# the wait then; a started program that ends meanwhile fails the wait at
# once. The same for the looks of e2e_look_until and the clicks of
# e2e_click_until, with snapshots and clicks that only count (no program
# runs here). Each case runs in a shell of its own, under a time-out that
# stops a wait that would go on for ever.
LIB="$(dirname "$0")/lib.sh"
source "$LIB"

# Stand-ins for the program's snapshots and clicks.
STUBS='
e2e_snapshot() { LOOKS=$((LOOKS + 1)); E2E_SNAP=snap$LOOKS.png; }
e2e_click() { CLICKS=$((CLICKS + 1)); }
LOOKS=0 CLICKS=0
'

# run_case LIMIT SCRIPT: runs SCRIPT (bash, lib.sh and the stand-ins
# loaded) under a time-out of LIMIT seconds; sets $OUT (its output), $RC
# and $TOOK (the seconds it took, in tenths).
run_case()
{
    local start
    _e2e_now
    start=$E2E_NOW
    OUT=$(timeout "$1" /bin/bash -c "source '$LIB'; $STUBS $2" 2>&1)
    RC=$?
    _e2e_now
    TOOK=$(((E2E_NOW - start) / 100000))
    [ "$RC" -ne 124 ] || fail "the wait did not end within ${1}s: $2"
}

# fails_after LIMIT MESSAGE SCRIPT: SCRIPT fails with MESSAGE in its
# output after LIMIT seconds, within LIMIT + 10 (a busy machine).
fails_after()
{
    local limit=$1 message=$2 script=$3
    run_case 60 "$script"
    [ "$RC" -eq 1 ] || fail "status $RC, not 1: $script: $OUT"
    grep -qF -- "FAIL: $message" <<<"$OUT" || fail "no 'FAIL: $message' from $script: $OUT"
    [ "$TOOK" -ge $((limit * 10)) ] || fail "$script failed after $TOOK tenths of a second, before its ${limit}s"
    [ "$TOOK" -le $((limit * 10 + 100)) ] || fail "$script failed after $TOOK tenths of a second, not soon after ${limit}s"
}

# succeeds SCRIPT OUTPUT: SCRIPT ends with status 0, its output OUTPUT.
succeeds()
{
    run_case 60 "$1"
    [ "$RC" -eq 0 ] || fail "status $RC: $1: $OUT"
    [ "$OUT" = "$2" ] || fail "$1 gave '$OUT', expected '$2'"
}

# A check that never holds.
fails_after 3 "the thing: not within 3s" 'e2e_until 3 "the thing" false'
fails_after 2 "the snapshot: not shown in 2s of snapshots (the last snap" \
    'e2e_look_until 2 "the snapshot" false'
fails_after 2 "no log line with 'never' after 2s" \
    'WORK=$(mktemp -d); trap "rm -rf $WORK" EXIT; e2e_wait_log never 2'

# A check that holds later: on its third call; at once is no wait at all.
# A snapshot comes before each look; clicks come five snapshots apart.
succeeds 'n=0; third() { n=$((n + 1)); [ $n -ge 3 ]; }; e2e_until 20 "the third call" third; echo $n' 3
succeeds 'e2e_look_until 20 "the third snapshot" eval "[ \$LOOKS -ge 3 ]"; echo $LOOKS' 3
succeeds 'e2e_click_until eval "[ \$CLICKS -ge 2 ]"; echo $CLICKS $LOOKS' "2 5"
succeeds 'e2e_until 2 "a check that holds" true; echo held' held

# A started program that ends while a check waits: the check once more,
# then the wait fails at once with the program's status.
fails_after 0 "program ended (status 3) before the thing" \
    '(exit 3) & DRAV_PID=$!; e2e_until 30 "the thing" false'
succeeds '(exit 3) & DRAV_PID=$!; ended() { ! kill -0 $DRAV_PID 2>/dev/null; }; e2e_until 30 "the end" ended; echo ok' ok
echo "ok"
