# Without "resource.dat" and without "data/system/config.txt" the program
# logs its banner and the error, exits with -1 (255) and writes nothing else;
# a missing default configuration adds no line. A default configuration
# that is there but no regular file, loose or in the data directory, fails
# the same way, after a line that names it and says why.
source "$(dirname "$0")/lib.sh"
e2e_init

# $1: the line just before the error.
check_no_data()
{
    local before=$1
    e2e_run 60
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
    [ "$(tail -n 2 "$WORK/dravlog.txt" | head -n 1)" = "$before" ] ||
        fail "the line before the error is not: $before"
    assert_no_log "Cleanup complete."
    assert_absent config.txt
}

# An empty directory.
missing="WARNING: resource.dat not found. Trying data directory."
check_no_data "$missing"
[ "$(ls -A "$WORK" | grep -v '^stdout.txt$')" = "dravlog.txt" ] ||
    fail "files written besides the log: $(ls -A "$WORK")"

# A data directory without the default configuration.
e2e_write data/system/Menu.xml <<<"<Menu/>"
check_no_data "$missing"

# Something at the default configuration's place, loose in the working
# directory or in the data directory, that is no file: the line before the
# error names it. Each case is named first, so a start that hangs on one
# says which.
for place in system/config.txt data/system/config.txt; do
    for what in FIFO folder device; do
        echo "$place as a $what"
        rm -rf "$WORK/system" "$WORK/data/system/config.txt" "$WORK/dravlog.txt"
        mkdir -p "$(dirname "$WORK/$place")"
        case $what in
        FIFO) mkfifo "$WORK/$place" ;;
        folder) mkdir "$WORK/$place" ;;
        device) ln -s /dev/null "$WORK/$place" ;;
        esac
        check_no_data "*ERROR*: $place: not a regular file"
    done
done
