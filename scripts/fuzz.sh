#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer) into
# build-fuzz/ (or $FUZZ_BUILD_DIR) and runs each over its seed corpus fuzz/corpus/<name>/ for a
# bounded time ($FUZZ_SECONDS, default 30). Exits non-zero on any finding: a crash, a broken
# promise (the targets abort), a leak, a timeout or running out of memory. New inputs found go
# to a scratch copy of the corpus, never into the repository; a finding is kept as
# $FUZZ_BUILD_DIR/findings/<target>/crash-*, leak-*, timeout-* or oom-*.
#
#   scripts/fuzz.sh              every target
#   scripts/fuzz.sh Font Color   only fuzz_FontFuzz and fuzz_ColorFuzz
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
build=${FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-30}
jobs=${FUZZ_JOBS:-8}

command -v clang++ >/dev/null || { echo "fuzz: clang++ is not installed" >&2; exit 1; }
CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZADAVIVI_FUZZ=ON \
    -DZADAVIVI_BENCH=OFF -DBUILD_TESTING=OFF -DZADAVIVI_WERROR=ON >/dev/null
mapfile -t targets < <(for f in fuzz/*Fuzz.cpp; do basename "$f" .cpp; done)
if [ $# -gt 0 ]; then
    targets=()
    for want in "$@"; do targets+=("${want%Fuzz}Fuzz"); done
fi
cmake --build "$build" -j"$jobs" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export QT_QPA_PLATFORM=offscreen
status=0
for t in "${targets[@]}"; do
    name=$(echo "${t%Fuzz}" | tr '[:upper:]' '[:lower:]')
    seeds=fuzz/corpus/$name
    [ -d "$seeds" ] || { echo "fuzz: $t has no seed corpus $seeds" >&2; status=1; continue; }
    work=$(mktemp -d "/tmp/fuzz-$name-XXXXXX")
    # The targets' own files (the profile target writes one at every run) go to memory where
    # there is a tmpfs, and are removed with it.
    scratch=$(mktemp -d "$( [ -d /dev/shm ] && echo /dev/shm || echo /tmp )/fuzz-$name-scratch-XXXXXX")
    findings=$build/findings/$t
    mkdir -p "$findings"
    cp -r "$seeds/." "$work/"
    echo "== $t: ${seconds}s over $seeds"
    if TMPDIR=$scratch "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=4096 -artifact_prefix="$findings/" -print_final_stats=1 "$work" \
        >"$findings/log" 2>&1; then
        grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)' "$findings/log" || true
    else
        echo "fuzz: $t found a fault; the log is $findings/log:" >&2
        grep -E 'ERROR|SUMMARY|Broken|font record|colour record|title list|print options|lines of the old|read back|artifact' \
            "$findings/log" | head -20 >&2
        status=1
    fi
    rm -rf "$work" "$scratch"
done
exit $status
