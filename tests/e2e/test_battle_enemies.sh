# A quick battle of the real program on a fixture level pack whose every
# level holds three simple enemies and the boss: they fly in along the
# shipped paths and show in the frame, the boss's swarms and the fire
# balls fly, and the shut-down clears them all.
source "$(dirname "$0")/lib.sh"
e2e_init
e2e_copy "$DRAV_SOURCE_DIR/game"
[ -n "${DISPLAY:-}" ] || fail "needs an X display (run under scripts/with-xvfb)"
export SDL_AUDIODRIVER=dummy

level='  <Level>
    <Enemy spawnTime="0"><Model Name="BigFoot"/><SpawnPoint x="-30" y="60" z="0"/><Home x="-40" y="32" z="0"/>
      <EntryPath Name="paths/EntryTopDive"/><IdlePath Name="paths/IdleBob"/></Enemy>
    <Enemy spawnTime="0.3"><Model Name="Pumpkin"/><SpawnPoint x="0" y="60" z="0"/><Home x="40" y="32" z="0"/>
      <EntryPath Name="paths/EntryTopDive"/><IdlePath Name="paths/IdleBob"/></Enemy>
    <!-- comments are passed over -->
    <Enemy spawnTime="0.6"><Model Name="DarkAngel"/><SpawnPoint x="30" y="60" z="0"/><Home x="-52" y="10" z="0"/>
      <EntryPath Name="paths/EntryTopDive"/><IdlePath Name="paths/IdleSway"/></Enemy>
    <Enemy spawnTime="0.5" type="1"><Model Name="Boss1"/><SpawnPoint x="0" y="70" z="0"/><Home x="0" y="20" z="0"/>
      <EntryPath Name="paths/EntryTopDive"/><IdlePath Name="paths/IdleSway"/></Enemy>
  </Level>'
{
    echo '<?xml version="1.0" ?>'
    echo '<LevelPack>'
    for _ in $(seq 1 20); do echo "$level"; done
    echo '</LevelPack>'
} | e2e_write data/levelpacks/OrbitPack.xml

e2e_start
e2e_wait_log "Entering Main loop." 60
e2e_quick_battle
e2e_wait_log "Level '" 30

# Each enemy at home shows (lit pixels about its place; 1024x768 shows
# x -66.7..66.7, y -50..50), and swarm elements or fire balls fly below
# the boss. They take a few seconds of game time to fly in, longer on a
# busy machine.
at_home()
{
    /usr/bin/python3 - "$WORK/$E2E_SNAP" <<'PY'
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
w, h = im.size
def lit(x, y, r=30):
    px = int((x + 66.7) / 133.4 * w)
    py = int((50 - y) / 100 * h)
    return sum(1 for p in im.crop((px - r, py - r, px + r, py + r)).getdata() if sum(p) > 90)
homes = [(-40, 32), (40, 32), (-52, 10), (0, 20)]
missing = [home for home in homes if lit(*home) < 20]
below = sum(1 for p in im.crop((0, int(h * 0.55), w, int(h * 0.85))).getdata() if sum(p) > 200)
print(sys.argv[1], "missing", missing, "below", below)
sys.exit(0 if not missing and below > 20 else 1)
PY
}
e2e_look_until 60 "the enemies at home" at_home
e2e_stop 60
assert_status 0
assert_log "  Path [paths/EntryTopDive]"
assert_no_log "Unable to load"
assert_no_log "skipped"
