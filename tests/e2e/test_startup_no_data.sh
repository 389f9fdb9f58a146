# Without "resource.dat" and without "data/system/config.txt" the program
# logs its banner and the error, exits with -1 (255) and writes nothing else.
source "$(dirname "$0")/lib.sh"
e2e_init

check_no_data()
{
    e2e_run 20
    assert_status 255
    [ "$(sed -n 1p "$WORK/dravlog.txt")" = "INFO: ----------------------------------" ] ||
        fail "log does not open with the banner"
    sed -n 2p "$WORK/dravlog.txt" | grep -qE '^INFO: DRAV 1\.0\.0 - [0-9]{2}:[0-9]{2}:[0-9]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4}$' ||
        fail "second banner line: $(sed -n 2p "$WORK/dravlog.txt")"
    assert_log "INFO: SDL Version 1.2."
    assert_log "INFO: zlib Version "
    assert_log "INFO: PNG Version "
    assert_log "INFO: Setting up for little endian."
    assert_log "WARNING: resource.dat not found. Trying data directory."
    assert_last_log_line "*ERROR*: Sorry, unable to find game data!"
    assert_no_log "Cleanup complete."
    assert_absent config.txt
}

# An empty directory.
check_no_data
[ "$(ls -A "$WORK" | grep -v '^stdout.txt$')" = "dravlog.txt" ] ||
    fail "files written besides the log: $(ls -A "$WORK")"

# A data directory without the default configuration.
e2e_write data/system/Menu.xml <<<"<Menu/>"
check_no_data
