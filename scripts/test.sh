#!/usr/bin/env bash
# Set-up, then the whole test suite through CTest (widgets offscreen, no display needed).
# As root, a private print system with a test queue (scripts/cups-test-queue.sh) runs for the
# printing tests unless one is given already (ZADAVIVI_TEST_QUEUE); without it they are skipped.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" test
if [ -z "${ZADAVIVI_TEST_QUEUE:-}" ] && [ "$(id -u)" = 0 ] && command -v cupsd >/dev/null; then
    if queue=$("$top/scripts/cups-test-queue.sh" start); then
        eval "$queue"
        export CUPS_SERVER ZADAVIVI_TEST_QUEUE ZADAVIVI_TEST_QUEUE_DIR
        trap '"$top/scripts/cups-test-queue.sh" stop' EXIT
    fi
fi
cd "$top/${BUILD_DIR:-build}"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
ctest --output-on-failure -j"${JOBS:-$(nproc)}" ${CTEST_EXTRA:-}
