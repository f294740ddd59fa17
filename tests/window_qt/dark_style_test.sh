#!/usr/bin/env bash
# The built program under GNOME's platform theme with its dark style, on a private X server:
# the display must read black on yellow and the focused button stand out, measured from the
# screen (dark_style_check.py). QUELMIRA_DARK_PICTURE keeps the window's picture there.
# usage: dark_style_test.sh PROGRAM
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
program="$1"
allow_xkbcommon_under_asan

work="$(mktemp -d)"
remove_on_exit "$work"
use_fresh_home "$work"
start_private_xvfb "$work"
export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark

dbus-run-session -- "$program" >"$work/program.log" 2>&1 &
window="$(quelmira_window "$work/program.log")" || exit 1
xdotool windowfocus --sync "$window"
if ! python3 "$(dirname "${BASH_SOURCE[0]}")/dark_style_check.py" "$window" \
    "${QUELMIRA_DARK_PICTURE:-$work/dark.png}"; then
    echo "--- the program said:"
    cat "$work/program.log"
    exit 1
fi
