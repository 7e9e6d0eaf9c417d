#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds the project into
# build/ (or $BUILD_DIR). Safe to run again.
#
#   scripts/setup.sh run    what building and running need (deps/build.txt, deps/run.txt);
#                           the build has no tests and needs no test framework
#   scripts/setup.sh test   also the test stack (deps/test.txt); the build has the test suites
#                           and the benchmarks (the default)
#
# Environment: BUILD_DIR, BUILD_TYPE (default RelWithDebInfo), CXX (the compiler), CMAKE_EXTRA
# (more cmake arguments), JOBS (parallel build jobs, default the number of processors).
# Warnings are errors in this build, as in CI.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
mode=${1:-test}

case "$mode" in
run) lists=(deps/build.txt deps/run.txt) testing=(-DBUILD_TESTING=OFF -DZADAVIVI_BENCH=OFF) ;;
test) lists=(deps/build.txt deps/run.txt deps/test.txt) testing=(-DBUILD_TESTING=ON -DZADAVIVI_BENCH=ON) ;;
*) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac
"$top/scripts/install-deps.sh" "${lists[@]}"

build=${BUILD_DIR:-build}
# shellcheck disable=SC2086 # CMAKE_EXTRA holds several arguments
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    -DZADAVIVI_WERROR=ON "${testing[@]}" ${CMAKE_EXTRA:-} >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}"
