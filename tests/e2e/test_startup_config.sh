# Reading the default configuration from the data directory and the command
# line, and writing "config.txt" back: header lines, persistent keywords in
# the hash map's order, "skill" and transitory keywords left out. With no
# other game data the start stops at the window icon, after which the
# shut-down runs in full and the program exits with status 1.
source "$(dirname "$0")/lib.sh"
e2e_init

e2e_write data/system/config.txt <<'CFG'
# default settings
set audio 1
set width 800
set height = 600
  # not a comment, and not a set line either
set soundtrack "my music.ogg"
set skill INSANE
CFG

e2e_run 60 +audio 0 +masterURL "http://example.org/update.php?v=1&x=2" \
    -width 1024 -fullscreen +musicVolume 0.5 -developer
assert_status 1
assert_log "WARNING: resource.dat not found. Trying data directory."
assert_log "WARNING: Config file [config.txt] not found, using default."
assert_log "INFO: width = string [800]"          # the "developer" dump
assert_log "INFO: Saving Configuration to : config.txt"
assert_log "INFO: Cleanup complete. Ready to Exit."
[ "$(tail -n 3 "$WORK/dravlog.txt" | head -n 1)" = "INFO: ----------------------------------" ] ||
    fail "log does not end with the banner"

# The variable section: the header and the "set" lines that follow it,
# limited to the keywords set here and the sound switches (the game stores
# other defaults of its own).
variables()
{
    awk 'NR <= 2 { print; next } /^set / { if ($2 ~ /^(height|masterURL|playDefaultSoundtrack|playMusic|soundtrack|audio|width|musicVolume|skill|fullscreen|developer)$/) print; next } { exit }' \
        "$WORK/config.txt"
}

# Every "set" line of the file, whoever stored it, comes in ascending bucket
# order of the program's string hash at 193 buckets.
check_bucket_order()
{
    awk 'NR > 2 && /^set / { print $2 } NR > 2 && !/^set / { exit }' "$WORK/config.txt" |
        /usr/bin/python3 -c '
import sys
def bucket(key):
    b = key.encode()
    c = b[len(b) // 2] if b else 0
    c = c - 256 if c > 127 else c
    return ((len(b) * 13 + 5 * c) & 0xFFFFFFFF) % 193
keys = sys.stdin.read().split()
buckets = [bucket(k) for k in keys]
sys.exit(0 if len(keys) >= 6 and buckets == sorted(buckets) else 1)
' || fail "set lines are not in the hash order: $(grep '^set ' "$WORK/config.txt" | tr '\n' '|')"
}

# "audio" and "width" share a bucket; "+audio" stored audio again, at the
# head of the chain.
diff <(variables) - >&2 <<'CFG' || fail "config.txt variable section differs"
# This is a generated file. Edit carefully!
# --- Variable section --- 
set height = 600
set masterURL = "http://example.org/update.php?v=1&x=2"
set playDefaultSoundtrack = 1
set playMusic = 1
set soundtrack = "my music.ogg"
set audio = 0
set width = 800
set musicVolume = 0.5
CFG
! grep -qE '^set (skill|fullscreen|developer) ' "$WORK/config.txt" || fail "skill or a transitory keyword was written"
check_bucket_order

# A second run reads "config.txt" itself: every value reads back whole, and
# "width" now follows "audio" into the shared bucket, so it leads.
e2e_run 60
assert_status 1
assert_no_log "not found, using default."
diff <(variables) - >&2 <<'CFG' || fail "config.txt differs after the second run"
# This is a generated file. Edit carefully!
# --- Variable section --- 
set height = 600
set masterURL = "http://example.org/update.php?v=1&x=2"
set playDefaultSoundtrack = 1
set playMusic = 1
set soundtrack = "my music.ogg"
set width = 800
set audio = 0
set musicVolume = 0.5
CFG
check_bucket_order

# With "config.txt" present at start-up, "ConfigFile" names the file that
# is written at shut-down; "config.txt" stays as it was.
cp "$WORK/config.txt" "$WORK/before.txt"
e2e_run 60 +ConfigFile other.txt
assert_status 1
assert_log "INFO: Shutting down..."
assert_log "INFO: Saving Configuration to : other.txt"
cmp -s "$WORK/config.txt" "$WORK/before.txt" || fail "config.txt changed"
grep -qx "set ConfigFile = other.txt" "$WORK/other.txt" || fail "other.txt lacks the ConfigFile line"
grep -qx "set width = 800" "$WORK/other.txt" || fail "other.txt lacks the keywords"
