#!/usr/bin/env bash
# Debian's hardening-check (devscripts) on PROGRAM, built in BUILD_DIR: fails on any protection it
# reports missing, except
# - those it cannot tell from this program although every compile line has the flag: it finds no
#   fortified call when every copy's size is known only at run time, no stack-clash probe without
#   a large stack frame, and no CET mark (IBT, SHSTK) where the C library's start files lack it,
#   as the linker marks a program only when every object in it is marked (Debian 13);
# - those that this system's dpkg-buildflags does not give for hardening=+all (Debian 12: stack
#   clash and control flow; on amd64, ARM's branch protection).
# Each of these is named with the compile line that shows the flag, or the flags that lack it.
# usage: hardening-check.sh PROGRAM BUILD_DIR
set -euo pipefail
program="$1" build_dir="$2"

# hardening-check's name of a protection, and the compile flag behind it.
declare -A flag_of=(
    ["Fortify Source functions"]=-D_FORTIFY_SOURCE=
    ["Stack clash protection"]=-fstack-clash-protection
    ["Control flow integrity"]=-fcf-protection
    ["Branch Protection"]=-mbranch-protection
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
# The C library's start file that every program is linked with, and its CET mark, if any.
startup_file="$(c++ -print-file-name=Scrt1.o)"
startup_marked() { readelf -n "$startup_file" | grep 'x86 feature: IBT, SHSTK' >/dev/null; }

# Why NAME may be STATUS (not yes) here, on standard output; fails when it may not.
# usage: allowance NAME STATUS
allowance() {
    local name="$1" status="$2" flag="${flag_of[$1]:-}"
    [ -n "$flag" ] || return 1
    if [[ " $offered" != *" $flag"* ]]; then
        echo "this system's dpkg-buildflags gives no $flag (hardening=+all: $offered)"
    elif ! all_lines_have "$flag"; then
        return 1
    elif [[ "$status" == unknown* || "$status" == "no, only unprotected functions found!" ]]; then
        echo "hardening-check cannot tell from this program; every compile line has $flag, as" \
            "this one: $main_line"
    elif [ "$flag" = -fcf-protection ] && ! startup_marked; then
        echo "every compile line has $flag ($(objdump -d "$program" | grep -c endbr64 || true)" \
            "endbr64 in the program), but $startup_file has no IBT and SHSTK mark, so the linker" \
            "marks no program here; as this one: $main_line"
    else
        return 1
    fi
}

report="$(hardening-check --verbose "$program" || true)"
echo "$report"
failed=0
while IFS=: read -r name status; do
    name="${name# }" status="${status# }"
    if [ -z "$status" ] || [[ "$status" == yes* ]]; then
        continue
    fi
    if reason="$(allowance "$name" "$status")"; then
        echo "allowed: $name: $reason"
    else
        echo "FAIL: $name: $status" >&2
        failed=1
    fi
done < <(tail -n +2 <<<"$report" | grep -v '^	')
[ "$failed" = 0 ] || exit 1
echo "hardening-check: every protection there, or allowed above"
