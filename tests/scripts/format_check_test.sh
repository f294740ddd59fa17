#!/usr/bin/env bash
# scripts/ci/format.sh, run by root on a checkout that belongs to another user, checks it as it
# would any other: it passes while the files are clean and fails on one that is not. Git refuses
# such a checkout ("dubious ownership") unless the script says it trusts it. Skipped unless run
# as root, who alone can hand a checkout to another user.
set -euo pipefail
source_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
owner=nobody

if [ "$(id -u)" -ne 0 ] || ! id "$owner" >/dev/null 2>&1; then
    echo "skipped: needs root and a user \"$owner\""
    exit 77
fi

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# No trust from this host's git configuration.
export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1

# A checkout in miniature: the script, what it sources, the style and two clean files.
repo="$work/repo"
mkdir -p "$repo/scripts/ci" "$repo/entry"
cp "$source_root/scripts/lib.sh" "$repo/scripts/"
cp "$source_root/scripts/ci/format.sh" "$repo/scripts/ci/"
cp "$source_root/.clang-format" "$repo/"
printf 'int Answer() {\n    return 42;\n}\n' >"$repo/entry/answer.cpp"
printf '#pragma once\n\nint Answer();\n' >"$repo/entry/answer.h"
git -C "$repo" init -q
git -C "$repo" add -A
chown -R "$owner" "$repo"

if git -C "$repo" ls-files >/dev/null 2>&1; then
    echo "skipped: this git trusts a checkout of another user anyway"
    exit 77
fi

bash "$repo/scripts/ci/format.sh" >"$work/clean.log" 2>&1 ||
    fail "format.sh failed on a clean checkout of $owner: $(cat "$work/clean.log")"
grep -qF "clang-format: 2 files clean" "$work/clean.log" ||
    fail "format.sh did not check both files: $(cat "$work/clean.log")"

printf 'int  Answer( ){return 42;}\n' >"$repo/entry/answer.cpp"
if bash "$repo/scripts/ci/format.sh" >"$work/unclean.log" 2>&1; then
    fail "format.sh passed a badly formatted file: $(cat "$work/unclean.log")"
fi
grep -qF "answer.cpp" "$work/unclean.log" ||
    fail "format.sh did not name the badly formatted file: $(cat "$work/unclean.log")"
echo "format.sh checks a checkout of $owner, run by root"
