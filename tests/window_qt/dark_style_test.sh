#!/usr/bin/env bash
# The built program under GNOME's platform theme with its dark style, on a private X server:
# the display must read black on yellow and the focused button stand out, measured from the
# screen (dark_style_check.py). QUELMIRA_DARK_PICTURE keeps the window's picture there.
# usage: dark_style_test.sh PROGRAM
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
program="$1"
# As in outside_test.sh: libxkbcommon-x11 trips AddressSanitizer's strict string checks.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi

work="$(mktemp -d)"
remove_on_exit "$work"
use_fresh_home "$work"
start_private_xvfb "$work"
export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark

dbus-run-session -- "$program" >"$work/program.log" 2>&1 &
window="$(timeout 60 xdotool search --sync --onlyvisible --name '^Quelmira$' | head -n 1)" || true
if [ -z "$window" ]; then
    echo "FAIL: no window titled Quelmira within 60 s; the program said:"
    cat "$work/program.log"
    exit 1
fi
xdotool windowfocus --sync "$window"
sleep 0.3
if ! python3 "$(dirname "${BASH_SOURCE[0]}")/dark_style_check.py" "$window" \
    "${QUELMIRA_DARK_PICTURE:-$work/dark.png}"; then
    echo "--- the program said:"
    cat "$work/program.log"
    exit 1
fi
