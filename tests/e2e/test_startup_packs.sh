# "resource.dat" in the working directory is used instead of the data
# directory; the numbered packs follow up to the first missing number, and
# a later pack replaces entries of the same name. The packs hold nothing but
# the configuration, so the start stops at the window icon: status 1.
source "$(dirname "$0")/lib.sh"
e2e_init

e2e_write src/base.txt <<<"set from base"
e2e_write src/first.txt <<<"set from first"
e2e_write src/third.txt <<<"set from third"
e2e_make_pack resource.dat system/config.txt=src/base.txt
e2e_make_pack resource000.dat system/config.txt=src/first.txt
e2e_make_pack resource002.dat system/config.txt=src/third.txt

e2e_run 60
assert_status 1
assert_no_log "Trying data directory."
assert_log "INFO: Looking for resource000.dat"
assert_log "INFO: Looking for resource001.dat"
assert_no_log "Looking for resource002.dat"
grep -qx "set from = first" "$WORK/config.txt" || fail "config.txt lacks the value of resource000.dat"

# A numbered pack that is no pack does not end the search.
printf 'not a pack' >"$WORK/resource001.dat"
rm "$WORK/config.txt"
e2e_run 60
assert_status 1
assert_log "Incorrect packfile signature! [resource001.dat]"
assert_log "INFO: Looking for resource002.dat"
grep -qx "set from = third" "$WORK/config.txt" || fail "config.txt lacks the value of resource002.dat"
