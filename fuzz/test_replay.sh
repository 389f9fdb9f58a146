#!/bin/bash
# The plain main of the fuzz targets (fuzz/replay.cpp), run on a target:
#   fuzz/test_replay.sh PROGRAM
# A run with no input, or with a file it cannot read, fails with status 1;
# a run on readable files succeeds. Every run leaves its working directory
# and $TMPDIR as it found them.
set -u
program=${1:?usage: test_replay.sh PROGRAM}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/cwd" "$work/tmp" "$work/empty" "$work/seeds"
printf '0 0 0\n' >"$work/seeds/a"
ln -s loop "$work/loop"
cp -r "$work/seeds" "$work/with-loop"
ln -s loop "$work/with-loop/b"
failed=0

# run STATUS MESSAGE ARG...: the status and a line on stderr holding MESSAGE.
run() {
    local status=$1 message=$2
    shift 2
    (cd "$work/cwd" && TMPDIR="$work/tmp" "$program" "$@") >"$work/out" 2>"$work/err"
    local got=$?
    if [ "$got" != "$status" ] || ! grep -qF -- "$message" "$work/err" "$work/out"; then
        echo "FAIL: ${*:-no arguments}: status $got, not $status, or no \"$message\"" >&2
        cat "$work/out" "$work/err" >&2
        failed=1
    fi
    local left
    left=$(find "$work/cwd" "$work/tmp" -mindepth 1)
    if [ -n "$left" ]; then
        echo "FAIL: ${*:-no arguments}: left behind: $left" >&2
        find "$work/cwd" "$work/tmp" -mindepth 1 -delete
        failed=1
    fi
}

run 1 "replay: no input"
run 1 "replay: no input" -runs=1 -max_len=10
run 1 "replay: no input" "$work/empty"
run 1 "replay: cannot read $work/missing" "$work/seeds/a" "$work/missing"
run 1 "replay: cannot read $work/loop" "$work/loop"
run 1 "replay: cannot read $work/with-loop/b" "$work/with-loop"
run 0 "2 input(s) run" "$work/seeds" "$work/seeds/a"
exit $failed
