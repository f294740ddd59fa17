#!/usr/bin/env bash
# The program on Debian 13 (g++ 14, Qt 6.8). Makes a minimal Debian 13 root with debootstrap, from
# the Debian archive that this machine's apt sources name, in build-debian13/, and runs
# scripts/ci/debian13-checks.sh in it: a configure with each switch that turns the tests off
# before any test-only package is there, every test with warnings as errors (scripts/test.sh), and
# the .deb that this machine builds as a release builds it, signed for an APT repository with a
# throwaway key: installed through apt from the repository, served on loopback, driven from
# outside, then upgraded from it, and the repository refused when it is signed by another key or
# its package changed (scripts/ci/apt-repository.sh).
# The root's mounts (proc, sys, dev, a private /dev/shm, the source tree read-only at /src) live in
# a mount namespace of the stage's own, and its processes in a process namespace: whatever ends
# the stage, they end with it, and no mount is ever seen from outside. The root is removed at the
# end, also on failure or interruption.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../release-build.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../signing.sh"
source "$(dirname "${BASH_SOURCE[0]}")/signing-tests.sh"
source "$(dirname "${BASH_SOURCE[0]}")/apt-repository.sh"

work="$quelmira_root/build-debian13"
root="$work/root"
suite=trixie
# The repositories that the root's apt meets, and the address the package names for them.
repositories="$work/apt-repositories"
apt_test_url=http://quelmira.test/apt

# Inside the namespaces (the stage runs itself again there): mounts what a build and an X server
# need, finishes the root and runs the checks in it.
# usage: debian13.sh --in-namespaces ARCHIVE
if [ "${1:-}" = --in-namespaces ]; then
    archive="$2"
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
    exec chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        CI=true bash /src/scripts/ci/debian13-checks.sh "/src/${repositories#"$quelmira_root/"}" \
        "$apt_test_url"
fi

need_packages "${DEB_PACKAGES[@]}" debootstrap debian-archive-keyring gnupg apt-utils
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
trap 'rm -rf "$repositories" "$work/keys"; remove_root' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
remove_root
mkdir -p "$work"

# The Debian 12 package, as the package stage and a release build it (in the same tree, so after
# that stage only the package is made again), with a throwaway key for its APT repository; the
# repositories the root's apt meets: the package published as a release publishes it, and the
# same build labelled with a higher version, published with it, with another key, and changed.
start=$SECONDS
(
    pkg_dir="${QUELMIRA_PKG_BUILD_DIR:-$quelmira_root/build-pkg}"
    trap stop_openpgp_signing EXIT
    use_release_environment
    make_throwaway_openpgp_keys "$work/keys"
    start_openpgp_signing "$QUELMIRA_OPENPGP_KEY"
    # In the tree it configures, which reads it again whenever it is built.
    mkdir -p "$pkg_dir"
    export_openpgp_public_key "$pkg_dir/apt-test-keyring.gpg"
    build_deb "$pkg_dir" -DQUELMIRA_APT_KEYRING="$pkg_dir/apt-test-keyring.gpg" \
        -DQUELMIRA_APT_URL="$apt_test_url" >"$work/build-deb.log" 2>&1
    deb="$(ls "$pkg_dir"/quelmira_*.deb)"
    version="$(dpkg-deb -f "$deb" Version)"
    newer="$(awk -F. -v OFS=. '{ $NF = $NF + 1; print }' <<<"$version")"
    (cd "$pkg_dir" && cpack -G DEB -D CPACK_PACKAGE_VERSION="$newer" -B "$work/newer" >/dev/null 2>&1)
    write_apt_repository "$work/published" "$pkg_dir/apt-test-keyring.gpg" \
        "$pkg_dir/$APT_SOURCES_NAME" "$deb"
    make_apt_test_repositories "$repositories" "$work/published" \
        "$work/newer/quelmira_${newer}_amd64.deb" "$work/keys/other-openpgp-key.asc"
    rm -rf "$work/published" "$work/newer" "$work/keys"
    echo "Debian 12 package $(basename "$deb"), and the repositories with $newer too, ready in" \
        "$((SECONDS - start)) s"
)

echo "Debian 13 root from $archive in $root"
unshare --mount --propagation private --pid --fork --kill-child \
    bash "${BASH_SOURCE[0]}" --in-namespaces "$archive"
