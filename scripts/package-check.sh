#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh built (in build-deb/ or $DEB_OUT):
#  - its dependencies resolve from the Debian archive for a machine with nothing installed
#    (apt-get's simulation over an empty package status);
#  - it installs with dpkg into a scratch root (its own dpkg database; the libraries it links
#    come from this machine);
#  - the installed desktop entry and metainfo pass desktop-file-validate and appstreamcli;
#  - the installed zadavivi-print tells its version, the package's, and prints one page of a
#    sample profile to a PDF that pdfinfo reads as one page.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
out=${DEB_OUT:-$top/build-deb}
version=$(dpkg-parsechangelog -S Version)
deb=$(ls "$out"/zadavivi_"$version"_*.deb)
work=$(mktemp -d /tmp/zadavivi-debcheck-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "package-check: $*" >&2; exit 1; }

echo "== dependencies on a fresh machine"
: >"$work/empty-status"
apt-get install -s -q -o Dir::State::status="$work/empty-status" "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "the dependencies do not resolve"; }
for need in fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n libcups2 zadavivi; do
    grep -q "^Inst $need " "$work/apt.log" || fail "a fresh machine would not get $need"
done
echo "$(grep -c '^Inst ' "$work/apt.log") packages would be installed, zadavivi among them"

echo "== install into a scratch root"
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
# The root has no other package: its dependencies are this machine's, so they are not checked.
dpkg --root="$root" --force-depends --force-script-chrootless -i "$deb" >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log" >&2; fail "dpkg could not install $deb"; }
dpkg --root="$root" -s zadavivi | grep -q '^Status: install ok installed' || fail "not installed"
id=org.zadavivi.Zadavivi
for f in usr/bin/zadavivi usr/bin/zadavivi-print usr/share/zadavivi/zadavivi.html \
    usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
    usr/share/man/man1/zadavivi.1.gz usr/share/man/man1/zadavivi-print.1.gz \
    usr/share/bash-completion/completions/zadavivi-print usr/share/doc/zadavivi/copyright; do
    [ -f "$root/$f" ] || fail "$f is missing"
done

echo "== desktop entry and metainfo"
desktop-file-validate "$root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"

echo "== the installed batch printer"
tool=$root/usr/bin/zadavivi-print
said=$("$tool" --version)
echo "$said"
case "$said" in
*"$version"*) ;;
*) fail "--version says \"$said\", not the package's version $version" ;;
esac
mkdir -p "$work/config"
printf '%s\r\n' '[Option]' 'CurTitle=Disk' '[Disk]' 'Column=2' 'Line=3' 'MaxPage=3' \
    'タイトル1=Installed package' 'シリアル=No.%i' 'Initial=1' 'Max=99' |
    iconv -f UTF-8 -t CP932 >"$work/config/ZADAVIVI.INI"
XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen "$tool" --pages 1 --output "$work/page.pdf"
pages=$(pdfinfo "$work/page.pdf" | sed -n 's/^Pages: *//p')
[ "$pages" = 1 ] || fail "the print has $pages pages, not 1"
pdftotext "$work/page.pdf" - | grep -q 'Installed package' || fail "the page lacks the title's text"
echo "package-check: one page printed from the installed files"
