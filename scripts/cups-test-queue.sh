#!/usr/bin/env bash
# A private print system for the tests: its own cupsd (own configuration, spool and logs under
# one directory in /tmp, listening on 127.0.0.1 only, on its own port) with one raw queue whose
# device, a small "capture" backend, writes every job it receives to a file of its own
# (out/job-ID.prn). Nothing of the machine's own CUPS is touched.
#
#   scripts/cups-test-queue.sh start   starts it (again) and prints the lines to eval:
#                                      CUPS_SERVER=127.0.0.1:PORT, ZADAVIVI_TEST_QUEUE=NAME,
#                                      ZADAVIVI_TEST_QUEUE_DIR=DIR (where job-ID.prn files appear)
#   scripts/cups-test-queue.sh stop    stops it and removes its directory
#
# Environment: ZADAVIVI_CUPS_DIR (default /tmp/zadavivi-cups), ZADAVIVI_CUPS_PORT (default 6631).
set -euo pipefail

dir=${ZADAVIVI_CUPS_DIR:-/tmp/zadavivi-cups}
port=${ZADAVIVI_CUPS_PORT:-6631}
queue=zadavivi-test
out=$dir/out

stop() {
    local pid
    pid=$(cat "$dir/cupsd.pid" 2>/dev/null || true)
    # Only our own scheduler: a pid left from an earlier run may belong to another process now.
    if [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = cupsd ]; then
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
    fi
    rm -rf "$dir"
}

start() {
    command -v cupsd >/dev/null || { echo "cups-test-queue: cupsd is not installed" >&2; exit 1; }
    stop
    mkdir -p "$dir"/{spool/tmp,cache,state,log,out}
    chmod 0755 "$dir" "$dir/state" "$dir/cache"
    chmod 0710 "$dir/spool"
    chmod 1777 "$dir/spool/tmp"
    # The scheduler's programs, with the capture backend beside the system's backends. It is
    # owned by root and private (0700), so cupsd runs it as root and it may write "$out".
    mkdir -p "$dir/bin/backend"
    for part in /usr/lib/cups/*; do
        [ "$(basename "$part")" = backend ] || ln -s "$part" "$dir/bin/"
    done
    cat >"$dir/bin/backend/capture" <<'BACKEND'
#!/bin/sh
# capture:/DIR -- writes job ID to DIR/job-ID.prn (argv: job user title copies options [file]).
if [ $# -eq 0 ]; then
    echo 'direct capture "Unknown" "Job capture for tests"'
    exit 0
fi
target="${DEVICE_URI#capture:}"
tmp="$target/.job-$1.part"
if [ -n "$6" ]; then cat "$6" >"$tmp"; else cat >"$tmp"; fi || exit 1
chmod 0644 "$tmp"
mv "$tmp" "$target/job-$1.prn"
BACKEND
    chmod 0700 "$dir/bin/backend/capture"
    chmod 0755 "$dir/bin" "$dir/bin/backend"
    cat >"$dir/cupsd.conf" <<CONF
Listen 127.0.0.1:$port
ServerName 127.0.0.1
LogLevel warn
Browsing No
DefaultAuthType None
WebInterface No
MaxJobs 0
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow from 127.0.0.1
</Location>
<Location /admin>
  Order allow,deny
  Allow from 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
ServerBin $dir/bin
DataDir /usr/share/cups
CONF
    # cupsd runs in the foreground of a background job, so its pid is known and ours to stop.
    # Its output goes to the log, not to our standard output: a caller reads that through a pipe
    # (eval "$(... start)") and would otherwise wait for cupsd to end.
    cupsd -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" -f </dev/null >"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$dir/cupsd.pid"
    disown || true
    # From here on every way out but success stops the scheduler again, its log shown first: a
    # queue that could not be set up must not leave a cupsd behind.
    trap 'code=$?; [ $code = 0 ] || { cat "$dir/log/error_log" "$dir/log/cupsd.out" >&2 2>/dev/null; stop; }; exit $code' EXIT
    trap 'exit 1' INT TERM HUP
    export CUPS_SERVER=127.0.0.1:$port
    for _ in $(seq 100); do
        lpstat -r >/dev/null 2>&1 && break
        sleep 0.1
    done
    lpstat -r >/dev/null 2>&1 || { echo "cups-test-queue: cupsd did not answer within 10 s" >&2; exit 1; }
    # A raw queue (deprecated by CUPS, still served): the job's bytes (the PDF the program sends) reach the file unchanged.
    lpadmin -p "$queue" -E -v "capture:$out" -m raw 2>"$dir/log/lpadmin.err" ||
        { cat "$dir/log/lpadmin.err" >&2; exit 1; }
    cupsenable "$queue"
    cupsaccept "$queue"
    lpadmin -d "$queue" # the private server's default printer ("--printer default")
    echo "CUPS_SERVER=127.0.0.1:$port"
    echo "ZADAVIVI_TEST_QUEUE=$queue"
    echo "ZADAVIVI_TEST_QUEUE_DIR=$out"
    trap - EXIT INT TERM HUP
}

case "${1:-}" in
start) start ;;
stop) stop ;;
*) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
