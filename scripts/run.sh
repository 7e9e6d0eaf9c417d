#!/usr/bin/env bash
# Set-up (what building and running need, no test stack), then start the program.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" run
exec "$top/${BUILD_DIR:-build}/zadavivi" "$@"
