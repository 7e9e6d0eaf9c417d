#!/usr/bin/env bash
# A freshly bootstrapped Debian 12 root, to prove that the README's commands install everything
# they need on a machine that has nothing but Debian's minimal base: this machine's own packages
# cannot stand in for a missing line of deps/*.txt or debian/control there.
#
#   scripts/fresh-root.sh base ROOT       makes a minimal Debian 12 root at ROOT (debootstrap
#                                         --variant=minbase from the mirror this machine's apt
#                                         uses; the base is cached as a tarball and reused
#                                         while it is less than a week old)
#   scripts/fresh-root.sh test ROOT       copies this tree into ROOT and runs the README's test
#                                         command there as root, as a new user would; its
#                                         build is Release and the print queue must start
#   scripts/fresh-root.sh package ROOT    installs build-essential and the package's
#                                         Build-Depends into ROOT, builds the Debian package
#                                         there as an unprivileged user (with its test run),
#                                         copies the results to build-deb/ (or $DEB_OUT) and
#                                         checks them with lintian on this machine
#
# Each root must be made by "base" first and is used once. Needs root, debootstrap, unshare.
# Environment: ZADAVIVI_CI_CACHE (default /var/cache/zadavivi-ci: the base tarball and the
# downloaded packages, shared by the roots), JOBS.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cache=${ZADAVIVI_CI_CACHE:-/var/cache/zadavivi-ci}
suite=bookworm

fail() { echo "fresh-root: $*" >&2; exit 1; }
[ "$(id -u)" = 0 ] || fail "needs root (debootstrap, chroot, mounts)"

# The first Debian archive this machine's apt is configured with (deb822 or one-line sources).
mirror() {
    local uri
    uri=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
        sed -n -E 's/^(deb[[:space:]]+(\[[^]]*\][[:space:]]+)?|URIs:[[:space:]]*)([^[:space:]]+).*/\3/p' |
        grep -v -E 'security|updates' | head -n 1)
    echo "${uri:-http://deb.debian.org/debian}"
}

base() {
    local root=$1 tarball=$cache/$suite-minbase.tar
    mkdir -p "$cache/debs" "$cache/archives/partial"
    if [ -z "$(find "$tarball" -mtime -7 2>/dev/null)" ]; then
        local scratch
        scratch=$(mktemp -d "$cache/bootstrap-XXXXXX")
        debootstrap --variant=minbase --cache-dir="$cache/debs" "$suite" "$scratch" "$(mirror)" \
            >"$cache/debootstrap.log" 2>&1 ||
            { tail -20 "$cache/debootstrap.log" >&2; rm -rf "$scratch"; fail "debootstrap failed"; }
        tar -C "$scratch" -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
        rm -rf "$scratch"
    fi
    rm -rf "$root"
    mkdir -p "$root"
    tar -C "$root" -xf "$tarball"
    # The root folder came from a private scratch folder: other users must reach the system.
    chmod 0755 "$root"
    # The same archives as this machine (updates and security too), with the same acquire
    # settings (proxies, snapshot dates) and name service.
    rm -f "$root/etc/apt/sources.list"
    cp -a /etc/apt/sources.list "$root/etc/apt/" 2>/dev/null || true
    cp -a /etc/apt/sources.list.d/. "$root/etc/apt/sources.list.d/" 2>/dev/null || true
    grep -l -s 'Acquire::' /etc/apt/apt.conf.d/* | xargs -r cp -t "$root/etc/apt/apt.conf.d/"
    cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
}

# Runs a command as root inside ROOT, in a mount namespace of its own: ROOT is a mount point,
# /proc, /sys, /dev and a private /tmp are there, and the shared package cache stands in for the root's own, so the
# mounts vanish with the command whatever way it ends.
inside() {
    local root=$1
    shift
    unshare --mount --propagation private -- /bin/sh -c '
        root=$1 cache=$2
        shift 2
        # The root is a mount of its own, as a machine'"'"'s root is (a test may make its mounts
        # private, which needs the root to be a mount point).
        mount --bind "$root" "$root"
        mount -t proc proc "$root/proc"
        mount -t sysfs sys "$root/sys"
        mount --rbind /dev "$root/dev"
        mount -t tmpfs -o mode=1777 tmp "$root/tmp"
        mount --bind "$cache/archives" "$root/var/cache/apt/archives"
        exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
    ' sh "$root" "$cache" "$@"
}

# The tree's files (tracked and new, not ignored ones) into DIR.
copy_tree() {
    local dir=$1
    mkdir -p "$dir"
    (
        cd "$top"
        if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
            git ls-files -z --cached --others --exclude-standard |
                while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
                tar --null -T - -cf -
        else
            tar --exclude='./build*' --exclude=./.git -cf - .
        fi
    ) | tar -xf - -C "$dir"
}

test_in() {
    local root=$1
    [ -x "$root/bin/sh" ] || fail "$root is not a root made by '$0 base'"
    copy_tree "$root/src/zadavivi"
    # The README's test command, exactly; its print queue on a port apart from this machine's.
    inside "$root" /bin/sh -c "cd /src/zadavivi && BUILD_TYPE=Release JOBS=${JOBS:-$(nproc)} \
        ZADAVIVI_REQUIRE_QUEUE=1 ZADAVIVI_CUPS_PORT=6632 ZADAVIVI_CUPS_DIR=/tmp/zadavivi-cups \
        scripts/test.sh"
}

package_in() {
    local root=$1 out=${DEB_OUT:-$top/build-deb}
    [ -x "$root/bin/sh" ] || fail "$root is not a root made by '$0 base'"
    copy_tree "$root/build/zadavivi"
    # What a Debian build daemon has: build-essential, then exactly the Build-Depends.
    inside "$root" /bin/sh -c '
        set -e
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends build-essential fakeroot >/dev/null
        apt-get build-dep -y -qq /build/zadavivi >/dev/null
        useradd --create-home builder
        chown -R builder: /build'
    local log=$root/build/build.log
    if ! inside "$root" /bin/sh -c "cd /build/zadavivi && \
        exec setpriv --reuid=builder --regid=builder --init-groups env HOME=/home/builder \
        dpkg-buildpackage -b -us -uc -j${JOBS:-$(nproc)}" >"$log" 2>&1; then
        tail -60 "$log" >&2
        mkdir -p "$out"
        cp "$log" "$out/build.log"
        fail "dpkg-buildpackage failed as a user in a clean root; the whole log is $out/build.log"
    fi
    grep -E '^[0-9]+% tests passed|tests failed out of|^dpkg-deb: building' "$log" || true
    local version
    version=$(cd "$top" && dpkg-parsechangelog -S Version)
    mkdir -p "$out"
    rm -f "$out"/zadavivi*_"$version"_*
    cp "$log" "$out/build.log"
    cp "$root"/build/*.deb "$root"/build/*.buildinfo "$root"/build/*.changes "$out"/
    echo "fresh-root: built $(cd "$out" && ls ./*.deb | tr '\n' ' ')in a clean root as a user"
    lintian --fail-on error --display-info "$out"/zadavivi_"$version"_*.changes
    echo "fresh-root: lintian reports no error"
}

case "${1:-}" in
base) [ $# = 2 ] || fail "usage: $0 base ROOT"; base "$2" ;;
test) [ $# = 2 ] || fail "usage: $0 test ROOT"; test_in "$2" ;;
package) [ $# = 2 ] || fail "usage: $0 package ROOT"; package_in "$2" ;;
*) echo "usage: $0 base|test|package ROOT" >&2; exit 2 ;;
esac
