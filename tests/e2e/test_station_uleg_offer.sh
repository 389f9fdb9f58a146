# Uleg's offer on the real program: a saved game docked at TORRES with
# the story undecided, loaded from LOAD GAME, opens the offer box (two
# buttons). Accepting leaves the player in the station; a game saved then
# holds "ARMADA" among the quest targets, the planet itself and the log
# line of the answer, and loading it again presents no offer. Loading the
# undecided game once more and refusing gives "CYROS", a hold of 30 fuel
# alone and 2000 credits (1000 after paying for the save). The offer box
# is kept as a snapshot at 1024x768 and at 640x480, its text checked to
# stay inside the board.
source "$(dirname "$0")/lib.sh"
e2e_init
e2e_copy "$DRAV_SOURCE_DIR/game"
[ -n "${DISPLAY:-}" ] || fail "needs an X display (run under scripts/with-xvfb)"
export SDL_AUDIODRIVER=dummy

# Slot 1: a small galaxy of XEN and TORRES, docked at TORRES with some
# cargo, a rebel fugitive, "TORRES" the only quest target. The browser
# selects slot 1 to begin with, so every load and save here uses it and
# the fixture is written anew before it is loaded again.
write_fixture()
{
    {
        printf '%s\n' "#------ DRAV Saved Game -----#"
        printf '%s ' At_Torres \
            XEN 30 30 60 3 9 0 5 CARGOEND TORRES 630 130 56 2 6 99 20 CARGOEND GALAXY_END \
            630 130 \
            Food 3 50 Electronics 0 195 Alien_artifacts 2 20 Jewelry 0 400 Firearms 1 600 \
            Narcotics 0 395 Slaves 0 400 Proton_enhancer 1 900 Wave_emitter 0 1200 \
            Space_grenade 4 1000 Stinger_rocket 0 50 Shield_upgrade 0 2000 Fuel 12 20 CARGOEND \
            5000 1 0 25 1 1 1200 \
            TORRES QUEST_TARGETS_END \
            630 130 \
            1 War_between_empire_and_rebels_has_started. \
            0 Two_pirates_destroyed_my_ship_and_took_the_crystal. \
            0 Started_trip_to_planet_Torres_to_find_the_pirates. \
            0 Jumped_hyperspace_to_planet_TORRES
        printf '%s' -1
    } | e2e_write savegame1
}

OFFER="Presenting Uleg's offer"

# From the main menu: LOAD GAME, then LOAD (slot 1). The menu keeps its
# pointer while other screens are shown, so from the second time on
# ($1 "here") it is still on LOAD GAME. The box's pointer is left on
# LOAD, where the offer's Accept stands.
load_game()
{
    e2e_click_at 500 365 "Selecting: LoadGame" "${1:-}"
    e2e_click_at 300 112 "Loading game from savegame1"
    e2e_wait_log "Selecting: LoadGameSlot" 30
}

# From the station's quest screen: SAVE GAME, its confirmation, SAVE
# (slot 1, in the same place), and OK back to the station.
save_game()
{
    e2e_menu_point 110 95
    e2e_click
    e2e_click_at 300 112 "Selecting: SaveGame"
    e2e_click_at 300 112 "Saving game to savegame1" here
    e2e_click_at 500 112 "Selecting: PlanetMenu"
}

# Waits for the offer box and keeps a snapshot of it as $WORK/$1: the box
# may show a few passes after its log line, and the screen before it
# until then, so snapshots are taken until one shows the text of the box
# inside its board.
offer_snapshot()
{
    e2e_wait_log "$OFFER" 30
    e2e_look_until 60 "the offer's text inside its box" offer_inside
    cp "$WORK/$E2E_SNAP" "$WORK/$1" || fail "cannot keep $E2E_SNAP"
}

# Whether the last snapshot shows the text of the offer box inside its
# board: light pixels between the title and the buttons only within
# x 150..850 of the 1000 units, some in at least five of the seven line
# bands and none in at least one, a break between paragraphs (the slot
# browser before the box fills all seven).
offer_inside()
{
    /usr/bin/python3 - "$WORK/$E2E_SNAP" <<'PY'
import sys
import numpy as np
from PIL import Image
a = np.asarray(Image.open(sys.argv[1]).convert("RGB")).astype(int)
h, w = a.shape[:2]
row = lambda y: int((750 - y) * h / 750)
col = lambda x: int(x * w / 1000)
text = (a[:, :, 0] > 200) & (a[:, :, 1] > 200) & (a[:, :, 2] > 200)
band = text[row(470):row(170)]
outside = band[:, :col(150)].sum() + band[:, col(850):].sum()
lines = [int(text[row(y + 20):row(y), col(185):col(815)].sum()) for y in range(440, 199, -40)]
print("offer text: %d light pixels outside x 150..850; per line %s" % (outside, lines))
sys.exit(0 if outside == 0 and 5 <= sum(n > 0 for n in lines) < len(lines) else 1)
PY
}

# Whether the last snapshot shows the station's green frame down the
# right edge (1024x768).
in_station()
{
    e2e_snapshot_has 1008 80 1018 700 frame 500 >/dev/null
}

write_fixture
e2e_start -mouseSmooth 0 -showStarfield 0
e2e_wait_log "Entering Main loop." 60
e2e_focus

# Loaded undecided at TORRES: the offer comes first; Accept leaves the
# player in the station's quest screen, which a saved game then keeps.
load_game
offer_snapshot offer-1024x768.png
e2e_click_at 300 112 "Selecting: UlegAccept" here
e2e_look_until 60 "the station after accepting" in_station
cp "$WORK/$E2E_SNAP" "$WORK/station-accepted.png"
save_game
cp "$WORK/savegame1" "$WORK/accepted"
sed -n 2p "$WORK/accepted" | tr ' ' '\n' >"$WORK/accepted.txt"
grep -A2 -x ARMADA "$WORK/accepted.txt" | head -n 3 | tr '\n' ' ' | grep -q "^ARMADA 30 150 " ||
    fail "the accepted game has no planet ARMADA at 30 150"
grep -B1 -x QUEST_TARGETS_END "$WORK/accepted.txt" | head -n 1 | grep -qx ARMADA ||
    fail "ARMADA is not the last quest target of the accepted game"
for line in "Rebels agreed to forget my previous illegal trading." \
    "I accepted Uleg's offer, and must now try to destroy the Armada." \
    "Uleg will give me 50000 credits when I return to Jothan."; do
    grep -qxF "${line// /_}" "$WORK/accepted.txt" || fail "the accepted game's log lacks: $line"
done

# The accepted game loaded again: the station, no second offer; its map
# marks ARMADA (galaxy point (30, 150)) as a quest target.
e2e_click_at 895 692 "Selecting: MainMenu"
load_game here
[ "$(e2e_log_count "$OFFER")" = 1 ] || fail "the offer came again for the accepted game"
e2e_click_at 140 692 "Selecting: ShowMap"
e2e_look_until 60 "the station after loading the accepted game" in_station
e2e_look_until 60 "the quest-target marker at ARMADA on the map" \
    e2e_snapshot_has 232 530 268 566 lit 40
cp "$WORK/$E2E_SNAP" "$WORK/station-reloaded.png"

# The undecided game once more: Refuse.
e2e_click_at 895 692 "Selecting: MainMenu"
write_fixture
load_game here
e2e_wait_log "$OFFER" 30
[ "$(e2e_log_count "$OFFER")" = 2 ] || fail "no offer for the undecided game loaded again"
e2e_click_at 700 112 "Selecting: UlegRefuse"
save_game
/usr/bin/python3 - "$WORK/savegame1" <<'PY' || fail "the refused game does not hold the refusal"
import sys
t = open(sys.argv[1]).read().split("\n", 1)[1].split(" ")
i, planets = 1, {}
while t[i] != "GALAXY_END":
    planets[t[i]] = (float(t[i + 1]), float(t[i + 2]))
    i += 8
    while t[i] != "CARGOEND":
        i += 3
    i += 1
i += 3
hold = {}
while t[i] != "CARGOEND":
    hold[t[i]] = int(t[i + 1])
    i += 3
money, rebels = int(t[i + 1]), int(t[i + 2])
targets = t[i + 8:t.index("QUEST_TARGETS_END")]
print("planets", planets, "hold", hold, "money", money, "rebels", rebels, "targets", targets)
# 2000 credits after refusing, less the 1000 the save costs.
ok = (planets.get("CYROS") == (30.0, 570.0) and targets == ["TORRES", "CYROS"] and money == 1000
      and rebels == 2 and hold.get("Fuel") == 30 and len(hold) == 13
      and all(q == 0 for n, q in hold.items() if n != "Fuel")
      and "I_managed_to_find_an_empty_ship_and_escape_the_rebels." in t
      and "Rebels_consider_me_a_traitor_of_their_cause_now." in t)
sys.exit(0 if ok else 1)
PY
e2e_stop 60
assert_status 0

# The offer box in a 640x480 window: the same board and lines, smaller.
rm -f "$WORK/dravlog.txt"
e2e_start -mouseSmooth 0 -mouseSensitivity 0.2 -showStarfield 0 -width 640 -height 480
E2E_WINDOW_WIDTH=640 E2E_WINDOW_HEIGHT=480 E2E_MENU_UNIT=2
e2e_wait_log "Entering Main loop." 60
e2e_focus
write_fixture
load_game
offer_snapshot offer-640x480.png
e2e_stop 60
assert_status 0
assert_log "INFO: Cleanup complete. Ready to Exit."
if [ -n "${E2E_SNAPSHOTS:-}" ]; then
    cp "$WORK"/offer-*.png "$WORK"/station-*.png "$E2E_SNAPSHOTS"/
fi
exit 0
