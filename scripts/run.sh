#!/usr/bin/env bash
# Set-up, then start the program.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
exec "$top/${BUILD_DIR:-build}/zadavivi" "$@"
