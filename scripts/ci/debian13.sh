#!/usr/bin/env bash
# The program on Debian 13 (g++ 14, Qt 6.8). Makes a minimal Debian 13 root with debootstrap, from
# the Debian archive that this machine's apt sources name, in build-debian13/, and runs
# scripts/ci/debian13-checks.sh in it: a configure with each switch that turns the tests off
# before any test-only package is there, every test with warnings as errors (scripts/test.sh), and
# the outside test against the .deb that this machine builds as a release builds it, installed.
# The root's mounts (proc, sys, dev, a private /dev/shm, the source tree read-only at /src) live in
# a mount namespace of the stage's own, and its processes in a process namespace: whatever ends
# the stage, they end with it, and no mount is ever seen from outside. The root is removed at the
# end, also on failure or interruption.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../release-build.sh"

work="$quelmira_root/build-debian13"
root="$work/root"
suite=trixie

# Inside the namespaces (the stage runs itself again there): mounts what a build and an X server
# need, finishes the root and runs the checks in it.
# usage: debian13.sh --in-namespaces ARCHIVE DEB
if [ "${1:-}" = --in-namespaces ]; then
    archive="$2" deb="$3"
    # debootstrap's first stage downloads and unpacks; its second, in the root, installs with dpkg,
    # which here need not wait for the disk after every package (the root is thrown away).
    start=$SECONDS
    log="$work/debootstrap.log"
    debootstrap --variant=minbase --foreign "$suite" "$root" "$archive" >"$log" 2>&1 || {
        tail -n 30 "$log" >&2
        exit 1
    }
    mkdir -p "$root/etc/dpkg/dpkg.cfg.d"
    echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/quelmira-ci"
    # The second stage mounts proc and sys for itself, and unmounts them, with /dev/pts and
    # /dev/shm, when it ends; the stage's own mounts come after it.
    chroot "$root" /debootstrap/debootstrap --second-stage >>"$log" 2>&1 || {
        tail -n 30 "$log" >&2
        exit 1
    }
    echo "Debian 13 root made in $((SECONDS - start)) s ($(du -sh "$root" | cut -f1))"
    mount -t proc proc "$root/proc"
    mount --bind /sys "$root/sys"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    mkdir -p "$root/src"
    mount --bind -o ro "$quelmira_root" "$root/src"
    mount -o remount,bind,ro "$root/src"
    cp "$deb" "$root/root/"
    exec chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        CI=true bash /src/scripts/ci/debian13-checks.sh "/root/$(basename "$deb")"
fi

need_packages "${DEB_PACKAGES[@]}" debootstrap debian-archive-keyring
# The Debian archive that the machine's apt sources name for its own release (not for its updates
# or security fixes), as apt reads them: one-line and deb822 files alike.
host_suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
archive="$(apt-get indextargets --no-release-info --format '$(TARGET_OF) $(RELEASE) $(REPO_URI)' |
    awk -v suite="$host_suite" '$1 == "deb" && $2 == suite { print $3; exit }')"
if [ -z "$archive" ]; then
    echo "quelmira: the apt sources name no Debian archive for '$host_suite'" >&2
    exit 1
fi

# What is mounted at the root or below it, as this process sees it, the innermost first.
mounts_in_root() {
    findmnt -rn -o TARGET | while read -r target; do
        target="$(printf '%b' "$target")" # findmnt writes a blank as \x20
        case "$target" in "$root" | "$root"/*) echo "$target" ;; esac
    done | sort -r
}

# Unmounts whatever is still mounted inside the root (only a run cut short before the stage kept
# its mounts to itself could leave any), then removes the root without crossing into any mount.
remove_root() {
    local mounts
    [ -e "$root" ] || return 0
    mounts_in_root | while read -r target; do
        umount "$target" 2>/dev/null || umount -l "$target"
    done
    mounts="$(mounts_in_root)"
    if [ -n "$mounts" ]; then
        echo "quelmira: still mounted in $root, which is left in place: ${mounts//$'\n'/ }" >&2
        return 1
    fi
    rm -rf --one-file-system "$root"
}
trap remove_root EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
remove_root
mkdir -p "$work"

# The Debian 12 package, as the package stage and a release build it (in the same tree, so after
# that stage only the package is made again).
start=$SECONDS
(
    use_release_environment
    build_deb "${QUELMIRA_PKG_BUILD_DIR:-$quelmira_root/build-pkg}" >"$work/build-deb.log"
)
deb="$(ls "${QUELMIRA_PKG_BUILD_DIR:-$quelmira_root/build-pkg}"/quelmira_*.deb)"
echo "Debian 12 package $(basename "$deb") ready in $((SECONDS - start)) s"

echo "Debian 13 root from $archive in $root"
unshare --mount --propagation private --pid --fork --kill-child \
    bash "${BASH_SOURCE[0]}" --in-namespaces "$archive" "$deb"
