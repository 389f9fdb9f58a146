# At start-up the program only records the update service's address: with
# "masterURL" pointing at a listening local service, it runs its main loop
# and shuts down without a single connection to it and without a cache.
source "$(dirname "$0")/lib.sh"
e2e_init
e2e_copy "$DRAV_SOURCE_DIR/game"
[ -n "${DISPLAY:-}" ] || fail "needs an X display (run under scripts/with-xvfb)"

# The service (tests/support/update_server.py) logs every connection it
# accepts to requests.txt and ends when its input closes.
SERVICE="$WORK/service"
mkdir "$SERVICE"
echo '<NewsItem Title="t" Date="d"><Body>b</Body></NewsItem>' >"$SERVICE/doc.xml"
mkfifo "$SERVICE/in"
/usr/bin/python3 "$DRAV_SOURCE_DIR/tests/support/update_server.py" "$SERVICE" "$SERVICE/doc.xml" \
    <"$SERVICE/in" >"$SERVICE/ports" 2>"$SERVICE/stderr.txt" &
SERVICE_PID=$!
exec 3>"$SERVICE/in"
trap 'exec 3>&-; wait "$SERVICE_PID" 2>/dev/null; _e2e_cleanup' EXIT

e2e_until 30 "the ports of the update service" test -s "$SERVICE/ports"
read -r TLS_PORT PLAIN_PORT <"$SERVICE/ports" || fail "the update service did not start"
URL="https://127.0.0.1:$TLS_PORT/update.php"

e2e_start +masterURL "$URL"
e2e_wait_log "Entering Main loop." 60
e2e_stop 60
assert_status 0
assert_log "INFO: Cleanup complete. Ready to Exit."
assert_no_log "Checking for updates"
assert_no_log "Loading cached update"
assert_absent update.cache
grep -qxF "set masterURL = $URL" "$WORK/config.txt" || fail "masterURL was not kept"
[ ! -e "$SERVICE/requests.txt" ] || fail "the program connected: $(cat "$SERVICE/requests.txt")"

# The service does see a connection when one is made.
/usr/bin/python3 -c "import socket, sys; socket.create_connection(('127.0.0.1', int(sys.argv[1]))).close()" \
    "$PLAIN_PORT" || fail "cannot connect to the update service"
_e2e_until 30 "the logged connection" grep -qx "connect plain" "$SERVICE/requests.txt" ||
    fail "the service does not log connections (none in 30s)"
