#!/usr/bin/env bash
# Builds the release files twice, each time with scripts/release.sh in a clone of this checkout's
# HEAD, and fails unless the two builds give the same bytes. The second build differs from the
# first in what a rebuilder's machine may differ in: a longer folder with a space in it, the order
# in which the file system lists a folder's entries (disorderfs), a clock more than a year ahead
# (faketime), another umask, locale and time zone, and, as root, another host name. On a
# difference it names the file, the first byte that differs and, from diffoscope, the part of the
# file it lies in. Prints the SHA-256 of each file as built. Works in build-reproducible/.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../release-build.sh"

need_packages "${DEB_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" git faketime diffoscope-minimal \
    locales disorderfs
work="$quelmira_root/build-reproducible"
# A view of the second build's folder left mounted by a run that was cut short goes first.
fusermount -u -z "$work/second" 2>/dev/null || true
rm -rf "$work"
mkdir -p "$work"

cd "$quelmira_root"
commit="$(git_of_sources rev-parse HEAD)"
if [ -n "$(git_of_sources status --porcelain --untracked-files=no)" ]; then
    echo "note: the changes not committed are not built; both builds are of $commit"
fi

# A Japanese locale of our own, as not every machine has one made.
mkdir -p "$work/locales"
localedef -i ja_JP -c -f UTF-8 "$work/locales/ja_JP.UTF-8"

# Clones HEAD into FOLDER and builds the release files there, into FOLDER/release, with the umask
# given and the rest of the command line as the environment and the command to run the build
# with; the build's output goes to NAME.log.
# usage: build_in NAME FOLDER UMASK [VAR=VALUE...] [COMMAND...]
build_in() {
    local name="$1" folder="$2" mask="$3" start=$SECONDS
    shift 3
    if ! (
        umask "$mask"
        git_of_sources clone --quiet --no-hardlinks "$quelmira_root" "$folder"
        git -C "$folder" checkout --quiet "$commit"
        env "$@" bash "$folder/scripts/release.sh" "$folder/release"
    ) >"$work/$name.log" 2>&1; then
        echo "the $name build failed (the end of $work/$name.log):" >&2
        tail -n 40 "$work/$name.log" >&2
        exit 1
    fi
    echo "$name build: $((SECONDS - start)) s"
}

first="$work/first/quelmira"
second="$work/second/a longer folder/of the rebuilder/quelmira"
# The second build sees the entries of every folder in the reverse of the file system's order,
# through disorderfs, where FUSE is at hand.
mkdir -p "$work/second" "$work/second-on-disk"
order="folder entries in the file system's order (no FUSE here)"
if [ -c /dev/fuse ] &&
    disorderfs --multi-user=no "$work/second-on-disk" "$work/second" >/dev/null; then
    trap 'fusermount -u -z "$work/second" 2>/dev/null || true' EXIT
    order="folder entries in reverse order"
fi
# The second build's host name too, where this may change it (root, in a namespace of its own).
other_host=()
host="$(hostname)"
if unshare --uts true 2>/dev/null; then
    other_host=(unshare --uts sh -c 'hostname quelmira-rebuilder && exec "$@"' sh)
    host=quelmira-rebuilder
fi

echo "first build in $first: umask 022, C.UTF-8, UTC"
build_in first "$first" 022 LC_ALL=C.UTF-8 TZ=UTC
echo "second build in $second: umask 077, ja_JP.UTF-8, Asia/Tokyo, 400 days later, host $host," \
    "$order"
# faketime moves the clock only: without NO_FAKE_STAT it would move the times that programs read
# of files too, which a machine whose clock is ahead does not.
build_in second "$second" 077 LOCPATH="$work/locales" LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 \
    TZ=Asia/Tokyo NO_FAKE_STAT=1 "${other_host[@]}" faketime -f +400d

# Each release file of the first build against the same of the second.
differ=0
while read -r _ name; do
    a="$first/release/$name" b="$second/release/$name"
    if cmp -s "$a" "$b"; then
        echo "same: $name"
        continue
    fi
    differ=1
    echo "DIFFERENT: $name: $(cmp "$a" "$b" 2>&1 | head -n 1)" >&2
    timeout 300 diffoscope --text "$work/$name.diffoscope.txt" "$a" "$b" >/dev/null 2>&1 || true
    head -n 60 "$work/$name.diffoscope.txt" >&2 || true
    echo "(diffoscope's whole account: $work/$name.diffoscope.txt)" >&2
done <"$first/release/SHA256SUMS"
cmp -s "$first/release/SHA256SUMS" "$second/release/SHA256SUMS" || {
    differ=1
    echo "DIFFERENT: the lists of release files:" >&2
    diff "$first/release/SHA256SUMS" "$second/release/SHA256SUMS" >&2 || true
}
[ "$differ" = 0 ] || exit 1

echo "both builds of $commit give the same files:"
cat "$first/release/SHA256SUMS"
