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
echo "ok"
