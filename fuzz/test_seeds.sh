#!/bin/bash
# fuzz/make_seeds.sh into a folder that holds seeds of an earlier run:
#   fuzz/test_seeds.sh BUILD_DIR OUT_DIR
# Only the seeds this run makes are left, the corpora beside them stay.
set -eu
build=${1:?usage: test_seeds.sh BUILD_DIR OUT_DIR}
out=${2:?usage: test_seeds.sh BUILD_DIR OUT_DIR}
mkdir -p "$out/corpus-path-seeds" "$out/corpus-gone-seeds" "$out/corpus-path"
echo stale >"$out/corpus-path-seeds/stale"
echo stale >"$out/corpus-gone-seeds/stale"
echo found >"$out/corpus-path/found"
/bin/bash "$(dirname "$0")/make_seeds.sh" "$build" "$out"
for stale in "$out/corpus-path-seeds/stale" "$out/corpus-gone-seeds"; do
    if [ -e "$stale" ]; then
        echo "FAIL: $stale is left from an earlier run" >&2
        exit 1
    fi
done
if [ "$(cat "$out/corpus-path/found")" != found ]; then
    echo "FAIL: the corpus $out/corpus-path lost what a run found" >&2
    exit 1
fi
rm -rf "$out/corpus-path/found"
