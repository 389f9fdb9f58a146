# Plays the real program as a player would and keeps two of the files it
# writes: a new campaign at XEN saved at once through the slot browser
# (savegame-new-at-xen) and the config.txt of a run in which keys were
# rebound and the video settings changed (config.txt). Not a test: run it
# by hand from the source tree, under a private X server, with the folder
# to write to; it writes no file over one of the same name. It builds
# held_clock.c with cc. Both files come out the same on every run
# (tests/gl/MenuSkyGalaxyTest.cpp checks MENU_MS below).
#
#   DRAV_BIN=$PWD/build/drav scripts/with-xvfb bash tests/players/write_program_files.sh OUT
source "$(dirname "$0")/../e2e/lib.sh"
OUT=$(realpath "${1:?the folder to write to}")
for name in savegame-new-at-xen config.txt; do
    [ ! -e "$OUT/$name" ] || fail "$OUT/$name is there: it stays as it is"
done
e2e_init
e2e_copy "$(dirname "$0")/../../game"
[ -n "${DISPLAY:-}" ] || fail "needs an X display (run under scripts/with-xvfb)"
export SDL_AUDIODRIVER=dummy

# The galaxy of NEW CAMPAIGN is drawn from the one generator, after the
# draws of the sky: 8 each time a nebula comes round again, in the
# real-time steps (1/30 s) of the main menu. On SDL's clock the galaxy
# would be that of the moment of the click. The clock is held
# (held_clock.c) at 1000 ms from the start, so no step runs while the
# pointer finds its way, then set to 1000 + MENU_MS: 561 steps, in which 5
# nebulas come round (any of steps 547 to 576 gives savegame-new-at-xen).
# FRAME LIMIT off: on a held clock no frame would come due.
MENU_MS=18720
cc -shared -fPIC -o "$WORK/held_clock.so" "$(dirname "$0")/held_clock.c" -ldl ||
    fail "cannot build held_clock.so"
hold_clock()
{
    echo "$1" >"$WORK/ticks.new" && mv "$WORK/ticks.new" "$WORK/ticks" || fail "cannot set the clock"
}
hold_clock 1000

# Options of this run only: the run's own keywords are not written.
DRAV_HELD_TICKS=$WORK/ticks LD_PRELOAD=$WORK/held_clock.so \
    e2e_start -maxFPS 0 -mouseSmooth 0 -showStarfield 0 -showNebulas 0
e2e_wait_log "Entering Main loop." 60
e2e_focus

# NEW CAMPAIGN after MENU_MS of clock: a pass runs at most 11 steps, and
# each snapshot after the first is taken in a later pass than the one
# before, so 2 + 561 / 11 snapshots see every step run.
e2e_menu_point 500 475
hold_clock $((1000 + MENU_MS))
for _ in $(seq 1 $((2 + MENU_MS * 30 / 1000 / 11))); do
    e2e_snapshot
done
e2e_click_at 500 475 "Selecting: NewCampaign"
e2e_wait_log "CREATING PLANETS" 10
rm "$WORK/ticks"

# From the quest tab SAVE GAME, and at once SAVE: slot 1, the one the
# browser selects, without a description ("SAVED GAME"; a description
# is typed only after a click on a slot's line).
e2e_click_at 620 692 "Selecting: ShowQuests"
e2e_menu_point 110 95
e2e_click
e2e_click_at 300 112 "Selecting: SaveGame"
e2e_click_at 300 112 "Saving game to savegame1"
e2e_wait_log "Selecting: SaveGameSlot" 10
e2e_click_at 500 112 "Selecting: PlanetMenu"
e2e_click_at 895 692 "Selecting: MainMenu"

# SETTINGS, KEYS: PRIMARY FIRE to Q, HYPERSPACE to J. A key item is
# chosen with Return under the pointer: a click's snapshots press F12,
# which the item would take.
e2e_menu_point 500 310
e2e_click
e2e_menu_point 500 240
e2e_click
e2e_menu_point 200 480
e2e_keys Return q
e2e_wait_log "Creating binding for PrimaryFire - 1:113" 10
e2e_menu_point 590 438
e2e_keys Return j
e2e_wait_log "Creating binding for HyperSpace - 1:106" 10
# Back in SETTINGS, into VIDEO: SHOW FPS on, the resolution stepped to
# the next 4:3 mode and applied.
e2e_keys Escape
e2e_menu_point 500 460
e2e_click
e2e_menu_point 190 245
e2e_click_until e2e_snapshot_has 256 495 430 530 green 10
e2e_menu_point 190 470
e2e_click_until e2e_snapshot_lacks 445 265 480 300 green
e2e_menu_point 455 470
e2e_click_until e2e_logged "Video Mode: OK (800x600"
e2e_keys Escape Escape
e2e_keys Up Up Return  # up past the escape icon to QUIT
e2e_wait_log "Selecting: Quit" 10
e2e_wait_exit 20
assert_status 0

cp "$WORK/savegame1" "$OUT/savegame-new-at-xen"
cp "$WORK/config.txt" "$OUT/config.txt"
echo "wrote $OUT/savegame-new-at-xen and $OUT/config.txt"
