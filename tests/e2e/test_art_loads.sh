#!/bin/bash
# Every font, sprite sheet, texture and model of the shipped data loads
# through the game's own loaders without a warning or error, and the
# contact-sheet tool draws them all into a picture.
source "$(dirname "$0")/lib.sh"
e2e_init
tool="$DRAV_BINARY_DIR/tools/contactsheet"
[ -x "$tool" ] || fail "tool not built: $tool"
(cd "$WORK" && timeout 60 "$tool" -d "$DRAV_SOURCE_DIR/game/data" sheet.png >out.txt 2>&1)
STATUS=$?
assert_status 0
assert_exists sheet.png
[ "$(stat -c %s "$WORK/sheet.png")" -gt 100000 ] || fail "contact sheet is nearly empty"
assert_no_log "WARNING"
assert_no_log "*ERROR*"
assert_log "bitmaps/ammo not cached -> loading..."

# The models alone at their battle size, only the named ones.
(cd "$WORK" && timeout 60 "$tool" -s 7.68 -d "$DRAV_SOURCE_DIR/game/data" models.png Hero Boss1_Face >out.txt 2>&1)
STATUS=$?
assert_status 0
assert_exists models.png

# Without data or without an output file it fails, says so and writes nothing.
mkdir -p "$WORK/empty"
while IFS='|' read -r want args; do
    rm -f "$WORK/x.png"
    # shellcheck disable=SC2086
    (cd "$WORK" && timeout 60 "$tool" $args >err.txt 2>&1)
    STATUS=$?
    [ "$STATUS" -eq "$want" ] || fail "contactsheet $args: status $STATUS, expected $want"
    [ -s "$WORK/err.txt" ] || fail "contactsheet $args: no message"
    [ ! -e "$WORK/x.png" ] || fail "contactsheet $args: wrote a sheet"
done <<'CASES'
2|
2|-d
2|-d empty
2|x.png -d
2|x.png y.png
2|-s 0 x.png
2|-s x.png Hero
1|-d missing x.png
1|-d empty x.png
1|x.png
CASES
echo "ok"
