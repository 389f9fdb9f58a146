# The real program with the shipped data under X: F12 writes a snapshot
# through its binding, the backquote key ends the game ("Quick Exit
# invoked..."), the program exits 0, and the written "config.txt" lists the
# shipped bindings in the program's hash order.
source "$(dirname "$0")/lib.sh"
e2e_init
e2e_copy "$DRAV_SOURCE_DIR/game"
[ -n "${DISPLAY:-}" ] || fail "needs an X display (run under scripts/with-xvfb)"

e2e_start
e2e_wait_log "Entering Main loop." 60

e2e_snapshot
e2e_keys grave
e2e_wait_exit 30
assert_status 0
assert_log "WARNING: Quick Exit invoked..."
assert_log "INFO: Input OK."
assert_log "INFO: Cleanup complete. Ready to Exit."
assert_exists "$E2E_SNAP"

# Sound comes up before the display, input after it.
order=$(grep -oE 'Initializing (Audio|Video|Input)' "$WORK/dravlog.txt" | tr '\n' ' ')
[ "$order" = "Initializing Audio Initializing Video Initializing Input " ] ||
    fail "start-up order: $order"

# The expected order, worked out here from the shipped lines alone: buckets
# (trigger hash mod 193) ascending; in a bucket the line read last first.
expected=$(/usr/bin/python3 - "$WORK/data/system/config.txt" <<'PY'
import sys
codes = {"SPACE": 32, "RETURN": 13, "ESCAPE": 27, "TAB": 9, "LALT": 308,
         "LCTRL": 306, "LSHIFT": 304, "UP": 273, "DOWN": 274, "RIGHT": 275,
         "LEFT": 276}
codes.update({"F%d" % n: 281 + n for n in range(1, 16)})
codes.update({chr(c): c + 32 for c in range(ord("A"), ord("Z") + 1)})
lines = [l.rstrip("\n") for l in open(sys.argv[1]) if l.startswith("bind ")]
def bucket(line):
    text = line.split()[2]
    if text == "MOTION":
        h = 3000
    elif text.startswith("MOUSEBUTTON"):
        h = 2000 + int(text[11:] or 1)
    elif text in codes:
        h = 1000 + codes[text]
    else:
        sys.exit("no code known for " + text)
    return h % 193
order = sorted(range(len(lines)), key=lambda i: (bucket(lines[i]), -i))
print("# --- Binding section --- ")
for i in order:
    print(lines[i])
PY
) || fail "cannot work out the expected bindings"

actual=$(sed -n '/^# --- Binding section --- $/,$p' "$WORK/config.txt")
if [ "$actual" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$actual") >&2
    fail "binding section of config.txt differs"
fi
[ "$(grep -c '^bind ' "$WORK/config.txt")" -ge 19 ] || fail "bindings missing"
