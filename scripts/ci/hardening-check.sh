#!/usr/bin/env bash
# Debian's hardening-check (devscripts) on PROGRAM, built in BUILD_DIR: fails on any protection it
# reports missing, but for those it cannot tell from this program although every compile line has
# the flag (hardening-check finds no fortified call when every copy's size is known only at run
# time, and no stack-clash probe without a large stack frame) and those that this system's
# dpkg-buildflags does not give for hardening=+all (Debian 12: stack clash, control flow). Each
# of these is named with the compile line that shows the flag, or the flags that lack it.
# usage: hardening-check.sh PROGRAM BUILD_DIR
set -euo pipefail
program="$1" build_dir="$2"

# hardening-check's name of a protection, and the compile flag behind it.
declare -A flag_of=(
    ["Fortify Source functions"]=-D_FORTIFY_SOURCE=
    ["Stack clash protection"]=-fstack-clash-protection
    ["Control flow integrity"]=-fcf-protection
)
offered="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS) $(
    DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)"
# The compile line of the program's main source, and whether every compile line has FLAG.
main_line="$(python3 -c '
import json, sys
for entry in json.load(open(sys.argv[1])):
    if entry["file"].endswith("/app/qt/main.cpp"):
        print(entry["command"])' "$build_dir/compile_commands.json")"
all_lines_have() {
    python3 -c '
import json, sys
entries = json.load(open(sys.argv[1]))
sys.exit(0 if entries and all(sys.argv[2] in e["command"] for e in entries) else 1)' \
        "$build_dir/compile_commands.json" "$1"
}

report="$(hardening-check --verbose "$program" || true)"
echo "$report"
failed=0
while IFS=: read -r name status; do
    name="${name# }" status="${status# }"
    if [ -z "$status" ] || [[ "$status" == yes* ]]; then
        continue
    fi
    flag="${flag_of[$name]:-}"
    cannot_tell=no
    case "$status" in unknown* | "no, only unprotected functions found!") cannot_tell=yes ;; esac
    if [ -n "$flag" ] && [ "$cannot_tell" = yes ] && all_lines_have "$flag"; then
        echo "allowed: $name: hardening-check cannot tell from this program; every compile line" \
            "has $flag, as this one: $main_line"
    elif [ -n "$flag" ] && [[ " $offered" != *" $flag"* ]]; then
        echo "allowed: $name: this system's dpkg-buildflags gives no $flag (hardening=+all:" \
            "$offered)"
    else
        echo "FAIL: $name: $status" >&2
        failed=1
    fi
done < <(tail -n +2 <<<"$report" | grep -v '^	')
[ "$failed" = 0 ] || exit 1
echo "hardening-check: every protection there, or allowed above"
