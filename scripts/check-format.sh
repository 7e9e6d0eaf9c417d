#!/usr/bin/env bash
# Checks that every C++ file the repository tracks is formatted as .clang-format says (the
# message maps and the dialog templates are fenced off with "clang-format off": their one entry
# a line is the table's own form). Prints each file that differs and exits 1 if there is one;
# `clang-format -i FILE` formats it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
command -v clang-format >/dev/null || { echo "check-format: clang-format is not installed" >&2; exit 2; }
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
    echo "check-format: not formatted as .clang-format says:" >&2
    sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/  \1/p' <<<"$report" | sort -u >&2
    exit 1
fi
echo "check-format: all ${#files[@]} files are formatted"
