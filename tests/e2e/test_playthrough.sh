# The game played through as a new player meets it, with keys and pointer
# moves on the real program: the main menu; a battle on a small fixture
# level pack in which the ship moves, fires, takes hits and kills every
# enemy; the docking that follows the cleared orbit; the end with status 0.
# Every step is confirmed from the log or a snapshot; the snapshots are
# kept in $E2E_SNAPSHOTS (when set) or beside the log of a failed run
# (E2E_KEEP=1).
# e2e: alone on the display
source "$(dirname "$0")/lib.sh"
e2e_init
e2e_copy "$DRAV_SOURCE_DIR/game"
[ -n "${DISPLAY:-}" ] || fail "needs an X display (run under scripts/with-xvfb)"
export SDL_AUDIODRIVER=dummy

# One short level: two enemies that come home above the ship, where its
# shots reach them, and one that waits beside it at the ship's height, which
# the ship rams when it moves right.
e2e_write data/levelpacks/OrbitPack.xml <<'EOF'
<?xml version="1.0" ?>
<LevelPack>
  <Level Position="0" Title="Fixture">
    <Enemy spawnTime="0"><Model Name="BigFoot"/><SpawnPoint x="0" y="60" z="0"/><Home x="0" y="20" z="0"/>
      <EntryPath Name="paths/EntryTopDive"/><IdlePath Name="paths/IdleBob"/></Enemy>
    <Enemy spawnTime="0.2"><Model Name="Pumpkin"/><SpawnPoint x="-20" y="60" z="0"/><Home x="-20" y="10" z="0"/>
      <EntryPath Name="paths/EntryTopDive"/><IdlePath Name="paths/IdleBob"/></Enemy>
    <Enemy spawnTime="0.4"><Model Name="DarkAngel"/><SpawnPoint x="25" y="60" z="0"/><Home x="25" y="-45" z="0"/>
      <EntryPath Name="paths/EntryTopDive"/><IdlePath Name="paths/IdleBob"/></Enemy>
  </Level>
</LevelPack>
EOF

shots=()
# snapshot WHAT: a snapshot of the current step, kept for a look.
snapshot()
{
    e2e_snapshot
    shots+=("$E2E_SNAP")
    echo "snapshot $E2E_SNAP: $1"
}

keep_snapshots()
{
    if [ -n "${E2E_SNAPSHOTS:-}" ] && [ ${#shots[@]} -gt 0 ]; then
        (cd "$WORK" && cp "${shots[@]}" "$E2E_SNAPSHOTS"/)
    fi
}

# hold KEY SECONDS: the key held down for a while, as a player would.
hold()
{
    e2e_keydown "$1"
    sleep "$2"
    e2e_keyup "$1"
}

# Whether the log has a line containing the fixed text $1.
logged()
{
    grep -qF -- "$1" "$WORK/dravlog.txt"
}

e2e_start
e2e_wait_log "Entering Main loop." 60

# The main menu, its pointer on NEW CAMPAIGN (confirmed by its highlight);
# QUICK BATTLE is four items down, a click on its board launches the battle.
e2e_quick_battle
shots+=("$E2E_SNAP")
e2e_wait_log "Level '" 10
snapshot "the battle begins"

# The fire key held: the ship fires, then moves right into the enemy that
# waits beside it, and takes the hit.
e2e_keydown space
e2e_wait_log "sounds/phaser1.wav not cached" 10
hold Right 1.5
e2e_wait_log "sounds/bang.wav not cached" 10
snapshot "the ship rammed the enemy beside it"

# Sweeps left and right under the enemies until they are all gone and,
# 7 s after the last one, the ship docks: the station screens' green frame
# runs down the right edge.
docked=""
for _ in $(seq 1 30); do
    hold Left 0.8
    hold Right 0.8
    e2e_snapshot
    if logged "sounds/explosion.wav not cached" && [ -z "${exploded:-}" ]; then
        exploded=$E2E_SNAP
        shots+=("$E2E_SNAP")
    fi
    if e2e_snapshot_has 1008 80 1018 700 frame 500 >/dev/null; then
        docked=$E2E_SNAP
        break
    fi
done
e2e_keyup space
[ -n "${exploded:-}" ] || fail "no enemy exploded"
[ -n "$docked" ] || fail "the ship did not dock"
shots+=("$docked")
echo "snapshot $docked: docked"

e2e_stop 20
assert_status 0
assert_log "INFO: Enemies has 0 particles still alive."
keep_snapshots
