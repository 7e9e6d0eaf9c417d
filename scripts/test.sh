#!/usr/bin/env bash
# Set-up, then the whole test suite through CTest (widgets offscreen, no display needed).
# As root, a private print system with a test queue (scripts/cups-test-queue.sh) runs for the
# printing tests unless one is given already (ZADAVIVI_TEST_QUEUE); without it they are skipped,
# unless ZADAVIVI_REQUIRE_QUEUE is set (as CI sets it): then a queue that cannot start fails the run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" test
if [ -z "${ZADAVIVI_TEST_QUEUE:-}" ] && [ "$(id -u)" = 0 ] && command -v cupsd >/dev/null; then
    if queue=$("$top/scripts/cups-test-queue.sh" start); then
        eval "$queue"
        export CUPS_SERVER ZADAVIVI_TEST_QUEUE ZADAVIVI_TEST_QUEUE_DIR
        # The queue's scheduler stops however the run ends.
        trap '"$top/scripts/cups-test-queue.sh" stop' EXIT
        trap 'exit 130' INT TERM HUP
    elif [ -n "${ZADAVIVI_REQUIRE_QUEUE:-}" ]; then
        echo "test: the private print system did not start" >&2
        exit 1
    fi
elif [ -n "${ZADAVIVI_REQUIRE_QUEUE:-}" ] && [ -z "${ZADAVIVI_TEST_QUEUE:-}" ]; then
    echo "test: a print queue is required, but none is given and none can be started here" >&2
    exit 1
fi
cd "$top/${BUILD_DIR:-build}"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
ctest --output-on-failure -j"${JOBS:-$(nproc)}" ${CTEST_EXTRA:-}
