# Start-up with compressed packs built by our pack tool: "resource.dat" alone
# supplies the default configuration, a numbered pack's entry replaces it,
# and a loose "system/config.txt" in the working directory replaces both.
# A raw entry ends at its own size; a padded directory still loads, and a
# pack whose directory cannot be walked falls back to "data".
source "$(dirname "$0")/lib.sh"
e2e_init

MAKEPACK="$DRAV_BINARY_DIR/tools/makepack"
PACKFORMAT="$DRAV_SOURCE_DIR/tests/scripts/packformat.py"
[ -x "$MAKEPACK" ] || fail "pack tool not built: $MAKEPACK"

# Builds $WORK/$1 from the tree $WORK/$2.
make_pack()
{
    "$MAKEPACK" "$WORK/$2" "$WORK/$1" >/dev/null || fail "cannot build $1"
    rm -rf "${WORK:?}/$2"
}

# Runs the program until it ends by itself or, once it is up, is asked to
# quit; the configuration is written at shut-down either way. A start that
# stopped at a failure (the packs hold no icon) exits 1, a quit 0.
up_or_ended()
{
    e2e_logged "Initialization complete OK." || ! kill -0 "$DRAV_PID" 2>/dev/null
}
run_once()
{
    rm -f "$WORK/config.txt" "$WORK/dravlog.txt"
    e2e_start
    _e2e_until 60 "its start or its end" up_or_ended || fail "program neither started nor ended in 60s"
    if e2e_logged "Initialization complete OK."; then
        e2e_stop 30
    else
        e2e_wait_exit 30
    fi
    if grep -qF "Initialization complete OK." "$WORK/dravlog.txt"; then
        assert_status 0
    else
        assert_status 1
    fi
    [ -f "$WORK/config.txt" ] || fail "no config.txt written"
}

has_set()
{
    grep -qx "set $1 = $2" "$WORK/config.txt" || fail "config.txt lacks 'set $1 = $2'"
}

# 1. Only "resource.dat".
printf 'set packKeyword fromResource\nset otherKeyword kept\n' |
    e2e_write tree/system/config.txt
make_pack resource.dat tree
run_once
assert_log "INFO: Loading: resource.dat"
assert_no_log "Trying data directory."
has_set packKeyword fromResource
has_set otherKeyword kept

# 2. A numbered pack's entry of the same name wins, whole.
printf 'set packKeyword fromNumbered\n' | e2e_write tree/system/config.txt
make_pack resource000.dat tree
run_once
assert_log "INFO: Loading: resource000.dat"
has_set packKeyword fromNumbered
! grep -q "otherKeyword" "$WORK/config.txt" || fail "the replaced entry was still read"

# 3. A loose file wins over both packs.
printf 'set packKeyword fromLoose\n' | e2e_write system/config.txt
run_once
has_set packKeyword fromLoose
rm -rf "${WORK:?}/system" "$WORK/resource000.dat"

# 4. A raw entry followed by another one ends at its own size.
printf 'set packKeyword fromRaw\n' | e2e_write tree/system/config.txt
printf 'set intruder fromNextEntry\n' | e2e_write tree/system/zz-next.txt
/usr/bin/python3 "$PACKFORMAT" write "$WORK/resource.dat" "$WORK/tree" .txt ||
    fail "cannot write the raw pack"
rm -rf "${WORK:?}/tree"
run_once
has_set packKeyword fromRaw
! grep -q "intruder" "$WORK/config.txt" || fail "the raw entry ran into the next one"

# 5. A directory padded after its last entry still loads what it holds.
/usr/bin/python3 - "$WORK/resource.dat" <<'PY' || fail "cannot pad the pack"
import struct, sys
path = sys.argv[1]
pack = bytearray(open(path, "rb").read())
dir_len = struct.unpack("<I", pack[-8:-4])[0]
pack[-8:] = b"\0" * 7 + struct.pack("<II", dir_len + 7, 0xFBFB3755)
open(path, "wb").write(bytes(pack))
PY
run_once
assert_log "WARNING: Pack directory of [resource.dat] ends inside an entry"
assert_no_log "Trying data directory."
has_set packKeyword fromRaw

# 6. A pack whose directory length runs past the file is refused; start-up
# falls back to the data directory.
/usr/bin/python3 - "$WORK/resource.dat" <<'PY' || fail "cannot damage the pack"
import struct, sys
path = sys.argv[1]
pack = bytearray(open(path, "rb").read())
pack[-8:-4] = struct.pack("<I", len(pack))
open(path, "wb").write(bytes(pack))
PY
printf 'set packKeyword fromDataDirectory\n' | e2e_write data/system/config.txt
run_once
assert_log "Damaged pack directory in [resource.dat]"
assert_log "WARNING: resource.dat not found. Trying data directory."
has_set packKeyword fromDataDirectory
