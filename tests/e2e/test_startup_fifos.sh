# FIFOs where the program opens files: the packs "resource.dat" and
# "resource000.dat", the built-in music track, a configured soundtrack and
# the window icon. Nobody writes to them, so an open would wait for ever;
# none is opened. Each is logged, the packs and tracks are passed over and
# the start goes on; a FIFO icon fails the start as a missing one does.
source "$(dirname "$0")/lib.sh"
e2e_init
e2e_copy "$DRAV_SOURCE_DIR/game"
[ -n "${DISPLAY:-}" ] || fail "needs an X display (run under scripts/with-xvfb)"
export SDL_AUDIODRIVER=dummy

rm -f "$WORK/pw-vonda.xm"
for f in resource.dat resource000.dat pw-vonda.xm; do
    mkfifo "$WORK/$f" || fail "cannot make the FIFO $f"
done

e2e_start +audio 1
e2e_wait_log "Entering Main loop." 60
e2e_stop 60
assert_status 0
assert_log "*ERROR*: Unable to open resource file: ./resource.dat"
assert_log "*ERROR*: ./resource.dat: not a regular file"
assert_log "WARNING: resource.dat not found. Trying data directory."
assert_log "*ERROR*: Unable to open resource file: resource000.dat"
assert_log "*ERROR*: resource000.dat: not a regular file"
assert_log "INFO: Looking for resource001.dat"
assert_log "*ERROR*: Failed to load soundtrack: [./pw-vonda.xm]"
assert_log "*ERROR*: ./pw-vonda.xm: not a regular file"

rm -f "$WORK/icon.bmp"
mkfifo "$WORK/icon.bmp" "$WORK/mine.ogg" || fail "cannot make the FIFOs"
e2e_run 60 +audio 1 -playDefaultSoundtrack 0 -soundtrack mine.ogg
assert_status 1
assert_log "*ERROR*: Failed to load soundtrack: [mine.ogg]"
assert_log "*ERROR*: mine.ogg: not a regular file"
assert_log "*ERROR*: Unable to load Icon"
assert_log "*ERROR*: icon.bmp: not a regular file"
assert_log "INFO: Cleanup complete. Ready to Exit."
for f in resource.dat resource000.dat pw-vonda.xm icon.bmp mine.ogg; do
    [ -p "$WORK/$f" ] || fail "$f is no FIFO any more"
done
echo "ok"
