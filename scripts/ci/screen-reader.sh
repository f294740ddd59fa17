#!/usr/bin/env bash
# Listens to a real screen reader: Orca speaks the display after every press that changes it and
# the result after each root, while the focus stays on the buttons.
#
# On a private Xvfb with a private session bus (which starts the accessibility bus on demand),
# starts speech-dispatcher with a configuration of its own, whose only voice appends each
# utterance to a file, then Orca with key echo off, then the program, and types through xdotool
# as a user would. After each key it waits for the display to be spoken; at the end everything
# Orca said after the window came up must be exactly what is expected, both in that file and in
# Orca's own record (the SPEECH OUTPUT lines of its debug file).
#   QUELMIRA_A11Y_BUILD_DIR   where the program is built (default build-a11y/)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# The keys typed, each with the display Orca must speak after it; "" for a key that changes
# nothing, which must say nothing (the whole record is compared at the end).
keys=(1 6 BackSpace 5 BackSpace)
displays=(1 16 4 "" 2)
# Everything said from the first key on: the focus moves to "√" (平方根) with the first digit,
# then the display is spoken, last. The ignored 5 says nothing.
expected_speech=(
    "平方根 push button."
    "notification 1."
    "notification 16."
    "notification 4."
    "notification 2."
)

# Runs inside the private session bus, started below.
listen() {
    speech-dispatcher -s -t 0 -C "$work/speechd" -c unix_socket -S "$SPEECHD_ADDRESS_PATH" \
        -P "$work/speechd.pid" >"$work/speechd.out" 2>&1 &
    local speechd=$!
    orca -u "$work/orca" --debug-file "$orca_log" >"$work/orca.out" 2>&1 &
    local orca=$!
    # Orca writes its debug file out as it ends.
    # shellcheck disable=SC2064 # the process ids are known now
    trap "end_process \$program_pid; end_process $orca; end_process $speechd" EXIT
    wait_for_line "Screen reader on." 30

    "$program" >"$work/quelmira.out" 2>&1 &
    program_pid=$!
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" | head -n 1)
    xdotool windowfocus --sync "$window"
    # Orca reads the focused button when the window comes up; the keys come after that.
    wait_for_line "1 push button." 10
    echo "$said" >"$work/before-keys"
    local index
    for index in "${!keys[@]}"; do
        xdotool key "${keys[$index]}"
        if [ -n "${displays[$index]}" ]; then
            wait_for_line "notification ${displays[$index]}." 10
        fi
    done
    # Time for anything said late, by mistake.
    sleep 1
}

# Waits until Orca's voice has said LINE since the last wait, up to SECONDS.
# usage: wait_for_line LINE SECONDS
wait_for_line() {
    local line="$1" tries=$(($2 * 10))
    while [ "$tries" -gt 0 ]; do
        if tail -n +"$((said + 1))" "$spoken" | grep -qxF -- "$line"; then
            said=$(grep -nxF -- "$line" "$spoken" | tail -n 1 | cut -d: -f1)
            return 0
        fi
        sleep 0.1
        tries=$((tries - 1))
    done
    echo "FAIL: Orca did not say \"$line\" within $2 s" >&2
    return 1
}

indent() {
    sed 's/^/    /'
}

# Ends a process of this script, if it runs, and waits up to 10 s for it. usage: end_process PID
end_process() {
    local pid="$1" _
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

if [ "${1:-}" = --listen ]; then
    said=0
    program_pid=""
    listen
    exit
fi

need_packages "${BUILD_PACKAGES[@]}" orca speech-dispatcher at-spi2-core dbus-daemon xvfb xdotool
build_dir="${QUELMIRA_A11Y_BUILD_DIR:-$quelmira_root/build-a11y}"
build_tree "$build_dir" -DQUELMIRA_BUILD_TESTS=OFF >/dev/null
export program="$build_dir/app/quelmira"

work="$(mktemp -d)"
remove_on_exit "$work"
use_fresh_home "$work"
start_private_xvfb "$work"
# English role names ("notification"), whatever the machine's locale.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
export work spoken="$work/spoken.txt" orca_log="$work/orca-debug.txt"
: >"$spoken"

# speech-dispatcher: one output module, the generic one, whose "synthesis" appends the text to a
# file. The module still opens a sound device at start and fails without one, so ALSA's null
# device stands in for the sound card the machine does not have (its own "server" output, tried
# first, leaves an error in the log that does no harm). The audio settings come before the
# module, which is started as soon as it is read.
export SPEECHD_ADDRESS_PATH="$work/speechd.sock"
export SPEECHD_ADDRESS="unix_socket:$SPEECHD_ADDRESS_PATH"
mkdir -p "$work/speechd/modules"
cat >"$work/speechd/speechd.conf" <<EOF
AudioOutputMethod "alsa"
LogLevel 3
LogDir "$work/speechd"
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
EOF
cat >"$work/speechd/modules/file.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>$spoken"
AddVoice "en" "MALE1" "file"
GenericLanguage "en" "english" "utf-8"
EOF
cat >"$HOME/.asoundrc" <<'EOF'
pcm.!default { type null }
ctl.!default { type hw card 0 }
EOF

# Orca's preferences: speech on, braille off, and no key echo (it would speak the keys typed).
mkdir -p "$work/orca"
cat >"$work/orca/user-settings.conf" <<'EOF'
{
    "general": {"enableKeyEcho": false, "enableBraille": false},
    "profiles": {"default": {"profile": ["Default", "default"], "enableKeyEcho": false,
                             "enableBraille": false, "pronunciations": {}, "keybindings": {}}},
    "pronunciations": {},
    "keybindings": {}
}
EOF

start=$SECONDS
dbus-run-session -- bash "${BASH_SOURCE[0]}" --listen >"$work/session.log" 2>&1 || {
    echo "--- the session's output:" >&2
    indent <"$work/session.log" >&2
}
echo "listened for $((SECONDS - start)) s"

# What was said from the first key on, by the voice and in Orca's record, up to Orca's goodbye.
voice=$(tail -n +"$(($(cat "$work/before-keys" 2>/dev/null || echo 0) + 1))" "$spoken" |
    sed '/^Screen reader off\.$/,$d')
record=$(sed -n "s/^.* - SPEECH OUTPUT: '\(.*\)'{.*$/\1/p" "$orca_log" |
    sed -n '/^1 push button\.$/,$p' | tail -n +2 | sed '/^Screen reader off\.$/,$d')
expected=$(printf '%s\n' "${expected_speech[@]}")
echo "--- what speech-dispatcher's voice said from the first key on:"
indent <<<"$voice"
echo "--- Orca's SPEECH OUTPUT from the first key on:"
indent <<<"$record"
if [ "$voice" != "$expected" ] || [ "$record" != "$expected" ]; then
    echo "FAIL: Orca should have said, from the first key on:" >&2
    indent <<<"$expected" >&2
    exit 1
fi
echo "OK: Orca spoke the display after each change and each root, the focus on the buttons"
