# The real program with the shipped data: its start-up registers the ship's
# particle type and then the 26 built-in ones in their fixed order, adds the
# ten particle groups and the eight collision links in order before
# "Initialization complete OK.", and its shut-down reports every group's
# survivors in creation order, the ship among them.
source "$(dirname "$0")/lib.sh"
e2e_init
e2e_copy "$DRAV_SOURCE_DIR/game"
[ -n "${DISPLAY:-}" ] || fail "needs an X display (run under scripts/with-xvfb)"

e2e_start
e2e_wait_log "Entering Main loop." 60
e2e_stop 60
assert_status 0

# The log's lines that match the pattern must be exactly the expected ones,
# in order (read from standard input, which must not be a pipe: fail has
# to end this shell, not a subshell).
lines_in_order()
{
    local got want
    got=$(grep -E "$1" "$WORK/dravlog.txt" | sed 's/^ *//')
    want=$(cat)
    [ "$got" = "$want" ] || fail "expected, in order:
$want
got:
$got"
}

types="Hero HeroStinger StingerTrail SmokePuff MiniSmoke ExplosionPiece PlasmaBullet
    SuperBonus Bonus1 ScoreHighlight EnergyBlob ShieldBoost ArmorPierce WeaponUpgrade
    StatusMessage Spark BallOfFire BallOfIce BallOfPoison SwarmLeader SwarmElement
    WingPhaser1 FireSpark1 FireSpark2 FireSpark3 FlankBurstLeft FlankBurstRight"
groups="Hero Enemies EnemyBullets Effects1 Effects2 Effects3 HeroBullets Bonus
    ShootableEnemyBullets ShootableBonus"

lines_in_order 'New Particle type|Adding Particle Group|Collision detection|Initialization complete' < <(
    printf 'INFO: New Particle type: [%s]\n' $types
    printf 'INFO: Adding Particle Group [%s]\n' $groups
    printf 'INFO: Collision detection between [%s] and [%s] enabled.\n' \
        HeroBullets ShootableEnemyBullets HeroBullets Enemies HeroBullets ShootableBonus \
        Hero Enemies Hero EnemyBullets Hero Bonus Hero ShootableEnemyBullets Hero ShootableBonus
    echo "INFO: Initialization complete OK."
)

# At shut-down, after the display is gone: the ship's group holds the ship,
# whose last update lays its shield's ring of 33 sparks (full shield / 3)
# into "Effects3", deleted after it.
lines_in_order 'Video shutdown|particles still alive' < <(
    echo "INFO: Video shutdown..."
    for g in $groups; do
        n=0
        [ "$g" = Hero ] && n=1
        [ "$g" = Effects3 ] && n=33
        echo "INFO: $g has $n particles still alive."
    done
)

# All sprite types share one sheet, loaded once.
[ "$(grep -c 'bitmaps/ammo not cached' "$WORK/dravlog.txt")" = 1 ] ||
    fail "the sprite sheet was not loaded exactly once"

# Without the sheet: one ERROR line for all sprite types, and the game runs.
rm -f "$WORK/data/bitmaps/ammo.png" "$WORK/dravlog.txt"
e2e_start
e2e_wait_log "Entering Main loop." 60
e2e_stop 60
assert_status 0
[ "$(grep -c 'ERROR\*: Unable to load bitmaps$' "$WORK/dravlog.txt")" = 1 ] ||
    fail "expected one 'Unable to load bitmaps' line"
