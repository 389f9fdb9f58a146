# The end-to-end tests start from the shipped game alone: e2e_copy leaves
# out what the game writes at the top of its working directory
# (tests/runtime-files.txt), whatever a player's runs left in game/, and
# copies everything else, deeper names of the same kind too. And that list
# is whole: a run of the real program that takes a snapshot and quits
# leaves nothing else beside the copied files.
source "$(dirname "$0")/lib.sh"
e2e_init
[ -n "${DISPLAY:-}" ] || fail "needs an X display (run under scripts/with-xvfb)"

# A game folder after a player's runs.
mkdir -p "$WORK/played/data/system" "$WORK/copy"
for name in icon.bmp music.xm data/system/config.txt data/savegame1 data/snap00.png \
    config.txt dravlog.txt trace.txt savegame1 savegame9 snap00.png snap12.png snap100.png update.cache \
    .config.txt.tmp .savegame3.tmp; do
    echo "$name" >"$WORK/played/$name"
done
e2e_copy "$WORK/played" "$WORK/copy"
copied=$(cd "$WORK/copy" && find . -type f | sort | tr '\n' ' ')
[ "$copied" = "./data/savegame1 ./data/snap00.png ./data/system/config.txt ./icon.bmp ./music.xm " ] ||
    fail "copied from the played folder: $copied"
rm -rf "${WORK:?}/played" "${WORK:?}/copy"

# What a run adds to the shipped files.
e2e_copy "$DRAV_SOURCE_DIR/game"
shipped=$(cd "$WORK" && find . | sort)
e2e_start
e2e_wait_log "Entering Main loop." 60
e2e_snapshot
e2e_stop 60
assert_status 0
assert_exists config.txt
added=""
while IFS= read -r name; do
    # stdout.txt is the program's output, kept by e2e_start.
    [ "$name" = ./stdout.txt ] && continue
    name=${name#./}
    [ "${name%%/*}" = "$name" ] && e2e_runtime_name "$name" && continue
    added="$added $name"
done < <(comm -13 <(echo "$shipped") <(cd "$WORK" && find . | sort))
[ -z "$added" ] || fail "the run wrote files that tests/runtime-files.txt does not name:$added"
