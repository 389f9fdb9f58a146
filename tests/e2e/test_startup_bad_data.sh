# The real program on a damaged data directory, as a player could leave it:
# two links back to the data folder itself, a dangling link, a sound whose
# header has 0 channels, and a FIFO named as the configuration file. It
# starts normally, logs each fault once (with no empty line after the stat
# error), ends cleanly when asked, and leaves the FIFO a FIFO.
source "$(dirname "$0")/lib.sh"
e2e_init
e2e_copy "$DRAV_SOURCE_DIR/game"
[ -n "${DISPLAY:-}" ] || fail "needs an X display (run under scripts/with-xvfb)"
export SDL_AUDIODRIVER=dummy

ln -s . "$WORK/data/again" && ln -s . "$WORK/data/once-more" || fail "cannot link"
ln -s nowhere "$WORK/data/bitmaps/dangling.png" || fail "cannot link"
/usr/bin/python3 - "$WORK/data/sounds/humm.wav" <<'PY' || fail "cannot damage the sound"
import struct, sys
path = sys.argv[1]
wav = bytearray(open(path, "rb").read())
fmt = wav.index(b"fmt ")
wav[fmt + 10:fmt + 12] = struct.pack("<H", 0)  # channels
open(path, "wb").write(bytes(wav))
PY
mkfifo "$WORK/settings.fifo" || fail "cannot make a FIFO"
printf 'set audio 1\n' >"$WORK/config.txt"

e2e_start -ConfigFile settings.fifo
e2e_wait_log "Entering Main loop." 60
e2e_stop 60
assert_status 0
assert_log "*ERROR*: Failed to load wav: [sounds/humm.wav]"
assert_log "*ERROR*: WAVE header with 0 channels"
assert_log "*ERROR*: Failed stat on data/bitmaps/dangling.png"
[ "$(grep -cF "Failed stat on data/bitmaps/dangling.png" "$WORK/dravlog.txt")" = 1 ] ||
    fail "the data folder was walked more than once"
after=$(grep -A1 -F "Failed stat on data/bitmaps/dangling.png" "$WORK/dravlog.txt" | sed -n 2p)
[ -n "$after" ] || fail "an empty line follows the stat error"
assert_log "*ERROR*: Configuration not saved to : settings.fifo"
assert_log "INFO: Cleanup complete. Ready to Exit."
[ -p "$WORK/settings.fifo" ] || fail "the configuration FIFO is no FIFO any more"
[ "$(cat "$WORK/config.txt")" = "set audio 1" ] || fail "config.txt was changed"
echo "ok"
