#!/usr/bin/env bash
# The program's window as a Wayland compositor sees it: under sway's headless backend, run with a
# runtime folder of its own as an unprivileged user (nobody, when run by root), the window titled
# Quelmira must be a native Wayland window (xdg-shell, not Xwayland) whose app_id is ID, the name
# of the program's desktop file, by which desktops find its name and icon. Needs sway and Qt's
# Wayland platform (qt6-wayland).
# usage: wayland_app_id_test.sh PROGRAM ID
set -euo pipefail
program="$1" expected_id="$2"

# The unprivileged user's commands start with this: nothing of this environment but what is given.
as_user=(env -i PATH=/usr/bin:/bin)
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups "${as_user[@]}")
fi

work="$(mktemp -d)"
sway_pid="" program_pid=""
stop() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    [ -z "$sway_pid" ] || kill "$sway_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap stop EXIT
mkdir -p "$work/runtime" "$work/home"
: >"$work/sway.config"
chmod 700 "$work/runtime"
[ "$(id -u)" -ne 0 ] || chown -R nobody:nogroup "$work"
chmod 755 "$work"
session=(HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime")

# No output, no input devices, no GPU; an empty configuration (no bar, no background).
"${as_user[@]}" "${session[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway --config "$work/sway.config" >"$work/sway.log" 2>&1 &
sway_pid=$!
for ((tries = 0; tries < 100; tries++)); do
    socket="$(ls "$work"/runtime/sway-ipc.*.sock 2>/dev/null || true)"
    display="$(find "$work/runtime" -maxdepth 1 -type s -name 'wayland-?' -printf '%f\n' | head -n 1)"
    [ -n "$socket" ] && [ -n "$display" ] && break
    kill -0 "$sway_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$socket" ] || [ -z "$display" ]; then
    echo "FAIL: sway did not start:" >&2
    cat "$work/sway.log" >&2
    exit 1
fi

"${as_user[@]}" "${session[@]}" WAYLAND_DISPLAY="$display" QT_QPA_PLATFORM=wayland "$program" \
    >"$work/program.log" 2>&1 &
program_pid=$!
# The windows sway knows of: title, app_id, shell, one a line.
windows() {
    "${as_user[@]}" "${session[@]}" SWAYSOCK="$socket" swaymsg --raw -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("pid"):
        print(node.get("name"), node.get("app_id"), node.get("shell"), sep="\t")
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}
window=""
for ((tries = 0; tries < 300 && ${#window} == 0; tries++)); do
    sleep 0.1
    window="$(windows | awk -F '\t' '$1 == "Quelmira"' | head -n 1)"
done
if [ -z "$window" ]; then
    echo "FAIL: no window titled Quelmira under sway within 30 s; the program said:" >&2
    cat "$work/program.log" >&2
    exit 1
fi
IFS=$'\t' read -r _ app_id shell <<<"$window"
echo "under sway $(sway --version | awk '{ print $3 }'): app_id $app_id, $shell"
if [ "$app_id" != "$expected_id" ] || [ "$shell" != xdg_shell ]; then
    echo "FAIL: expected app_id $expected_id of a native Wayland window (xdg_shell)" >&2
    cat "$work/program.log" >&2
    exit 1
fi
