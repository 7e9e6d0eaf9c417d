#!/usr/bin/env bash
# Builds the Debian package from this tree with debhelper (Debian's own build flags, the test
# suite run offscreen unless DEB_BUILD_OPTIONS has nocheck), into build-deb/ (or $DEB_OUT),
# then checks it with lintian, which fails the run on any error. The tree's files (tracked and
# new, not ignored ones) are copied to a scratch directory first, since dpkg-buildpackage writes
# its results beside the source.
#
# Environment: DEB_OUT, JOBS (parallel jobs, default the number of processors),
# DEB_BUILD_OPTIONS (e.g. nocheck).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
lists=(deps/build.txt deps/package.txt)
case " ${DEB_BUILD_OPTIONS:-} " in
*" nocheck "*) ;;
*) lists+=(deps/run.txt deps/test.txt) ;;
esac
scripts/install-deps.sh "${lists[@]}"

out=${DEB_OUT:-$top/build-deb}
version=$(dpkg-parsechangelog -S Version)
work=$(mktemp -d /tmp/zadavivi-deb-XXXXXX)
trap 'rm -rf "$work"' EXIT
src=$work/zadavivi-$version
mkdir -p "$src"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
        tar --null -T - -cf - | tar -xf - -C "$src"
else
    tar --exclude='./build*' --exclude=./.git -cf - . | tar -xf - -C "$src"
fi

mkdir -p "$out"
# The build's every command goes to a log; the test suite's summary is shown.
log=$out/build.log
if ! (cd "$src" && dpkg-buildpackage -b -us -uc -j"${JOBS:-$(nproc)}") >"$log" 2>&1; then
    tail -60 "$log" >&2
    echo "package: dpkg-buildpackage failed; the whole log is $log" >&2
    exit 1
fi
grep -E '^[0-9]+% tests passed|tests failed out of|^dpkg-deb: building' "$log" || true
rm -f "$out"/zadavivi*_"$version"_*
mv "$work"/*.deb "$work"/*.buildinfo "$work"/*.changes "$out"/
echo "package: built $(cd "$out" && ls ./*.deb | tr '\n' ' ')"

# Every tag is shown; errors fail the run.
lintian --fail-on error --display-info "$out"/zadavivi_"$version"_*.changes
echo "package: lintian reports no error"
