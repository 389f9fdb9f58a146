# A quick battle of the real program: the frame draws the particle groups,
# so the shield's ring of fire sparks shows around the ship at the bottom
# of the view, and the heads-up display over them; the shut-down finds the
# ship alive. The level pack's one level holds a single enemy, far outside
# the view, that sets out only after ten minutes: on a busy machine the
# shipped waves' fire would fill the sky and end the ship before the
# looks are done.
source "$(dirname "$0")/lib.sh"
e2e_init
e2e_copy "$DRAV_SOURCE_DIR/game"
[ -n "${DISPLAY:-}" ] || fail "needs an X display (run under scripts/with-xvfb)"
export SDL_AUDIODRIVER=dummy

e2e_quiet_orbit data/levelpacks/OrbitPack.xml

# The sky off: its stars and nebulas have orange of their own.
e2e_start -showStarfield 0 -showNebulas 0
e2e_wait_log "Entering Main loop." 60
e2e_quick_battle

# Orange spark pixels in a box around the ship (bottom centre of 1024x768),
# none in an empty stretch of the view right of the centre (the points
# stand in the top left corner).
ring()
{
    /usr/bin/python3 - "$WORK/$E2E_SNAP" <<'PY'
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
w, h = im.size
def orange(box):
    return sum(1 for r, g, b in im.crop(box).getdata() if r > 150 and 60 < g < 220 and b < 120)
ring = orange((w // 2 - 80, h - 120, w // 2 + 80, h))
sky = orange((600, 100, 900, 400))
print("%s: %d orange pixels about the ship, %d in the sky" % (sys.argv[1], ring, sky))
sys.exit(0 if ring > 20 and sky == 0 else 1)
PY
}
# The battle's first frames may show a few passes late on a busy machine.
e2e_look_until 60 "the shield ring around the ship" ring
# The heads-up display: the full energy bar right of its number in the
# bottom left corner, "POINTS:" and "KILLS:" in the top left one.
e2e_snapshot_has 85 738 140 750 energy 400 || fail "no energy bar in $E2E_SNAP"
e2e_snapshot_has 0 0 90 50 amber 100 || fail "no points and kills in $E2E_SNAP"
e2e_stop 60
assert_status 0
assert_log "INFO: Hero has 1 particles still alive."
