#!/usr/bin/env bash
# The Qt program driven from outside, as a user drives it: on a private X server with a German
# keyboard whose keypad types a comma, keys and clicks from xdotool, the clipboard offered by
# scripts/x11.py (which tells when a program asks for the text) and read through xclip.
# The display is read back by copying it (Ctrl+C), which is itself under test here; the bell is
# heard through the X server's keyboard extension, and the display's tooltip read as a screen
# reader reads it (AT-SPI), on a private session bus shared with the program. Nothing waits a
# fixed time: the program handles its input in order, so a copy shows every key sent before it;
# a paste is done once the program has asked for the text; whatever else is read back is waited
# for until it shows, within a deadline.
# usage: outside_test.sh PROGRAM
set -euo pipefail
if [ -z "${QUELMIRA_OUTSIDE_SESSION:-}" ]; then
    # The session bus, and the accessibility bus it starts, keep their sockets under HOME and
    # XDG_RUNTIME_DIR: folders of this run's own, so that two runs at once never meet.
    session="$(mktemp -d)"
    trap 'rm -rf "$session"' EXIT
    mkdir -m 700 "$session/runtime"
    status=0
    HOME="$session" XDG_RUNTIME_DIR="$session/runtime" \
        dbus-run-session -- env QUELMIRA_OUTSIDE_SESSION=1 bash "$0" "$@" || status=$?
    exit "$status"
fi
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
program="$1"
allow_xkbcommon_under_asan

work="$(mktemp -d)"
remove_on_exit "$work"
use_fresh_home "$work"
start_private_xvfb "$work"
setxkbmap -layout de -option kpdl:comma

failures=0
check() { # check WHAT EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then
        echo "ok: $1"
    else
        echo "FAIL: $1: expected '${2:0:60}' (${#2} characters), got '${3:0:60}' (${#3} characters)"
        failures=$((failures + 1))
    fi
}

python3 "$quelmira_root/scripts/x11.py" bells "$work/bells" 2>/dev/null &
# Debian's Python, which has the AT-SPI module. Asking once starts the accessibility bus, which the
# program then finds at its start; with its accessibility on, its tooltip can be read.
read_tooltip() {
    /usr/bin/python3 "$quelmira_root/tests/window_qt/shown_tooltip.py" "$(basename "$program")"
}
read_tooltip >/dev/null
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/program.log" 2>&1 &
program_pid=$!
window="$(quelmira_window "$work/program.log")" || exit 1
xdotool windowfocus --sync "$window"
# How long the program may take to show what it was asked, under load (a copy takes well under a
# second under AddressSanitizer with both cores busy).
deadline=15
# Runs COMMAND until it succeeds; fails after the deadline, or at once when the program has ended.
# usage: eventually COMMAND [ARGS...]
eventually() {
    local end=$((SECONDS + deadline))
    until "$@"; do
        if [ "$SECONDS" -ge "$end" ] || ! kill -0 "$program_pid" 2>/dev/null; then
            return 1
        fi
        sleep 0.05
    done
}
keys() { xdotool key --window "$window" --delay 50 "$@"; }
typed() { xdotool type --window "$window" --delay 20 "$1"; }
# A button's or the display's middle, in the window's pixels (the control table's at 96 DPI).
click() { # click X Y [BUTTON]
    xdotool mousemove --window "$window" "$1" "$2" click "${3:-1}"
}
clear_display() { click 640 196; }
# Whether the clipboard holds exactly the bytes of the file FILE.
clipboard_holds() { xclip -o -selection clipboard 2>/dev/null | cmp -s - "$1"; }
# Puts TEXT on the clipboard as another program would, and waits until it owns it; the owner
# logs every request it answers in a file of its own, $offer_log, until another takes the
# clipboard. It keeps no output of a caller's open: it would hold up $(display) until it ends.
# Debian's Python starts at once; another install's python3 may take seconds under load.
offer() { # offer TEXT
    offer_log="$(mktemp "$work/offer.XXXXXX")"
    printf '%s' "$1" >"$work/offered"
    /usr/bin/python3 "$quelmira_root/scripts/x11.py" offer "$work/offered" "$offer_log" \
        >/dev/null 2>&1 &
    eventually grep -qx owner "$offer_log" ||
        echo "quelmira: '${1:0:60}' not on the clipboard within $deadline s" >&2
}
display() { # the whole display text, by Ctrl+C once everything sent before has been handled
    offer "(not copied yet)"
    keys ctrl+c
    eventually eval '! clipboard_holds "$work/offered"' || true
    xclip -o -selection clipboard 2>/dev/null || true
}
# paste TEXT: puts TEXT on the clipboard as another program would, then Ctrl+V, and waits until
# the program has taken the text, so that nothing offered after it (display's sentinel) is
# what the program reads.
paste() {
    offer "$1"
    keys ctrl+v
    eventually grep -q '^sent text' "$offer_log" ||
        echo "quelmira: the program did not ask for '${1:0:60}' within $deadline s" >&2
}
root_button() { python3 "$quelmira_root/scripts/x11.py" grab "$window" 496 248 193 89 "$1"; }
bells() { wc -l <"$work/bells"; }
# The display's tooltip, with its line breaks, once it shows after the mouse came to rest on the
# display; the mouse then leaves it for a button, and the tooltip goes.
hovered() {
    local tooltip=""
    xdotool mousemove --window "$window" 330 60 mousemove --window "$window" 340 70
    eventually eval 'tooltip="$(read_tooltip)"; [ -n "$tooltip" ]' || true
    printf '%s' "$tooltip"
    xdotool mousemove --window "$window" 60 200
    eventually eval '[ -z "$(read_tooltip)" ]' || true
}

root_button "$work/root-before.png"
typed 1
root_changed() {
    root_button "$work/root-after.png"
    ! cmp -s "$work/root-before.png" "$work/root-after.png"
}
if eventually root_changed; then
    check "√ looks different once it has the focus" different different
else
    check "√ looks different once it has the focus" different same
fi
typed 6
check "Ctrl+C after 1 6" 16 "$(display)"

clear_display
digits="$(printf '7%.0s' $(seq 300))"
typed "$digits"
check "a 300-digit display copies whole" "$digits" "$(display)"

clear_display
paste 2
keys BackSpace
check "paste 2, then Backspace" 1.4142135623731 "$(display)"
check "hovering the display shows the whole root" 1.4142135623731 "$(hovered)"

clear_display
paste $'  .25\n'
keys Return
check "paste '  .25\\n', then Enter" 0.5 "$(display)"

clear_display
typed 2.5
paste 1.5
check "2.5, then a paste of 1.5" 1.5 "$(display)"
keys BackSpace
paste 9
check "a root, then a paste of 9" 9 "$(display)"
paste １２
check "a paste of １２" 12 "$(display)"
paste 1E-05
check "a paste of 1E-05" 0.00001 "$(display)"

clear_display
typed 7.
for refused in 1,6 -4 1.2.3 12a "" 1E+99999999; do
    before="$(bells)"
    paste "$refused"
    check "paste '$refused' changes nothing" 7. "$(display)"
    eventually eval '[ "$(bells)" -gt "$before" ]' || true
    check "paste '$refused' rings the bell once" $((before + 1)) "$(bells)"
done

clear_display
long="$(head -c 100000 /dev/zero | tr '\0' 9)"
paste "$long"
check "a 100,000-digit paste lands whole" "$long" "$(display)"

clear_display
digits="$(printf '1234567890%.0s' $(seq 30))"
paste "$digits"
tooltip="$(hovered)"
check "hovering a 300-digit display shows all of it" "$digits" "$(tr -d '\n' <<<"$tooltip")"
check "in more than one line" yes "$([ "$(wc -l <<<"$tooltip")" -gt 1 ] && echo yes || echo no)"

clear_display
keys Num_Lock
typed 1
keys KP_Separator
typed 5
check "1, the keypad's comma key, 5" 1.5 "$(display)"

shown_windows() { xdotool search --onlyvisible --pid "$(xdotool getwindowpid "$window")" | wc -l; }
before="$(shown_windows)"
click 340 70 3
eventually eval '[ "$(shown_windows)" -gt "$before" ]' || true
check "a right click on the display opens a menu" "$((before + 1))" "$(shown_windows)"
keys Escape

if [ "$failures" -ne 0 ]; then
    echo "--- the program said:"
    cat "$work/program.log"
    exit 1
fi
