#!/usr/bin/env bash
# Installs the Debian packages of the given lists (deps/*.txt: one package a line, # comments)
# that are not installed yet, with apt-get, as root or through sudo.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
wanted=()
for list in "$@"; do
    [ -f "$list" ] || list=$top/$list
    mapfile -t -O "${#wanted[@]}" wanted < <(grep -v -E '^\s*(#|$)' "$list")
done
missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0
echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" = 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
