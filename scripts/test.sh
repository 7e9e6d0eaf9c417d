#!/usr/bin/env bash
# Set-up, then the whole test suite through CTest (widgets offscreen, no display needed).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
cd "$top/${BUILD_DIR:-build}"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
ctest --output-on-failure -j"$(nproc)" ${CTEST_EXTRA:-}
