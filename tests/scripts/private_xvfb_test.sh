#!/usr/bin/env bash
# start_private_xvfb (scripts/lib.sh) fails at once, saying why and exporting no DISPLAY, when
# Xvfb ends before it reports a display; fails after the wait, and ends the server, when Xvfb
# reports none; and once a server is up, leaves no descriptor of its display file open in the
# script or in the programs the script starts.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"

work="$(mktemp -d)"
remove_on_exit "$work"
unset DISPLAY

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

milliseconds() {
    echo $(($(date +%s%N) / 1000000))
}

# Installs a fake Xvfb, first on PATH, that runs the shell commands BODY. usage: fake_xvfb BODY
fake_xvfb() {
    mkdir -p "$work/bin"
    printf '#!/bin/sh\n%s\n' "$1" >"$work/bin/Xvfb"
    chmod +x "$work/bin/Xvfb"
}

# Starts the fake in a subshell of its own; writes what came of it to DIR/result (status and
# DISPLAY), the messages to DIR/messages and the milliseconds taken to DIR/time.
# usage: start_fake DIR
start_fake() {
    mkdir -p "$1"
    local start
    start="$(milliseconds)"
    (
        PATH="$work/bin:$PATH"
        status=0
        start_private_xvfb "$1" 2>"$1/messages" || status=$?
        echo "status $status, DISPLAY ${DISPLAY-unset}" >"$1/result"
    )
    echo $(($(milliseconds) - start)) >"$1/time"
}

expect_failure() {
    local dir="$1" message="$2" most_ms="$3"
    grep -qx "status 1, DISPLAY unset" "$dir/result" ||
        fail "$dir: wanted status 1 and no DISPLAY, got: $(cat "$dir/result")"
    grep -qF "$message" "$dir/messages" ||
        fail "$dir: the message does not say \"$message\": $(cat "$dir/messages")"
    [ "$(cat "$dir/time")" -le "$most_ms" ] ||
        fail "$dir: took $(cat "$dir/time") ms, more than $most_ms"
}

# Xvfb that ends at once (a missing library, a display it cannot open).
fake_xvfb 'echo "fake Xvfb: cannot open the screen" >&2; exit 5'
start_fake "$work/ends"
expect_failure "$work/ends" "Xvfb ended (status 5) before it reported a display" 2000
grep -qF "fake Xvfb: cannot open the screen" "$work/ends/messages" ||
    fail "the message leaves out what Xvfb said: $(cat "$work/ends/messages")"

# Xvfb that runs but never reports a display: the wait ends and so does the server.
fake_xvfb "echo \$\$ >'$work/hangs.pid'; exec sleep 60"
QUELMIRA_XVFB_WAIT=1 start_fake "$work/hangs"
expect_failure "$work/hangs" "Xvfb reported no display within 1 s" 4000
if kill -0 "$(cat "$work/hangs.pid")" 2>/dev/null; then
    fail "the Xvfb that reported no display is still running"
fi

# The real server. Nothing is open on descriptor 3 before, so whatever is there after was left
# open by start_private_xvfb.
exec 3>&-
mkdir -p "$work/real"
start_private_xvfb "$work/real"
[[ "$DISPLAY" =~ ^:[0-9]+$ ]] || fail "DISPLAY is \"$DISPLAY\""
[ -S "/tmp/.X11-unix/X${DISPLAY#:}" ] || fail "no X server listens on $DISPLAY"
# The child lists its descriptors while it waits for ls, before it opens anything of its own.
child_fds="$(bash -c 'ls -l "/proc/$$/fd"; true')"
script_fds="$(ls -l "/proc/$$/fd")"
if grep -E " 3 -> " <<<"$child_fds"; then
    fail "a program started after the server has descriptor 3 open (above)"
fi
if grep -F "$work/real/display" <<<"$child_fds$script_fds"; then
    fail "the display file is still open (above)"
fi
echo "private Xvfb: fails at once when Xvfb ends, after the wait when it reports nothing;" \
    "started on $DISPLAY with nothing left open"
