#!/usr/bin/env bash
# Listens to a real screen reader: Orca speaks the display after every press that changes it and
# the result after each root, while the focus stays on the buttons, in the Qt window and in the
# web page in Chromium.
#
# On a private Xvfb with a private session bus (which starts the accessibility bus on demand),
# starts speech-dispatcher with a configuration of its own, whose only voice appends each
# utterance to a file, then Orca with key echo off, then the program, and types through xdotool
# as a user would. After each key it waits for the display to be spoken; at the end everything
# Orca said after the window came up must be exactly what is expected, both in that file and in
# Orca's own record (the SPEECH OUTPUT lines of its debug file).
#
# Then the same for the web page as the web stage builds it (build-wasm/page: this stage runs
# after that one, and only checks that the page is up to date), served on 127.0.0.1 and opened
# in Chromium, not headless, under a window manager, Orca and Chromium in their default
# settings: as the page loads Orca may say its title, the focused button and what it is in,
# nothing of the rest of the page; digits, ".", Backspace, Enter and Space reach the page with
# the focus on another button as on "√"; the same result twice and a second refusal are heard
# twice; and Orca's flat review finds the display's text where the display is.
#   QUELMIRA_A11Y_BUILD_DIR   where the program is built (default build-a11y/)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../web-build.sh"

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

# The page: each key typed, with the lines Orca must say after it, "|" between them, in any order
# (the page moves the focus before it changes the display, but Orca speaks a live region's text
# a tenth of a second after it hears of it, and under load has heard of the focus later than
# that); "" for nothing.
# "消" (消去) clears the display, which says nothing. Each of digits, ".", Backspace, Enter and
# Space is typed with the focus on another button as well as on "√" (平方根); "2 √" and "1 √ √"
# are the results to report, the second the same result twice, as is a second refused paste.
# usage: define_web_keys (once the page's refusal is known)
define_web_keys() {
    web_keys=(
        2 BackSpace
        shift+Tab Return 1 BackSpace BackSpace
        shift+Tab space period 5 6 7 8 9 0 Return space
        shift+Tab Return 3 period 4 BackSpace shift+Tab BackSpace
        ctrl+v ctrl+v
    )
    web_said=(
        "平方根 push button.|2" "1.4142135623731"
        "消去 push button." "" "平方根 push button.|1" "1" "1"
        "消去 push button." "" "dot" "平方根 push button.|.5" ".56" ".567" ".5678" ".56789"
        ".567890" "0.753584766300381" "0.868092602376256"
        "消去 push button." "" "平方根 push button.|3" "3." "3.4" "1.84390889145858"
        "消去 push button." "平方根 push button.|1.35790606871705"
        "$refusal" "$refusal"
    )
}

# What Orca may say as the page loads, before the first key: the browser's window, the page
# loading and its title, focus mode, the focused button and what it lies in (the main part of
# the page and the application named by the title). Each line of the voice, which says each
# sentence on its own line.
web_load_speech='^Screen reader on\.$|^((Untitled|Quelmira) - )?Chromium frame\.$|^Loading\.$|^Please wait\.$|^Finished loading Quelmira\.$|^Focus mode$|^main content$|^Quelmira embedded\.$|^1 push button\.$'

# Runs inside the private session bus, started below.
listen() {
    start_voice
    "$program" >"$part/quelmira.out" 2>&1 &
    program_pid=$!
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" | head -n 1)
    xdotool windowfocus --sync "$window"
    # Orca reads the focused button when the window comes up; the keys come after that.
    wait_for_line "1 push button." 10
    echo "$said" >"$part/before-keys"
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

# The page, in the same way, inside a session bus of its own.
listen_web() {
    start_voice
    openbox >"$part/openbox.out" 2>&1 &
    wm_pid=$!
    python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$page" >"$part/server.out" 2>&1 &
    server_pid=$!
    local port="" _
    for _ in $(seq 100); do
        port=$(sed -n 's/^Serving HTTP on .* port \([0-9]*\) .*$/\1/p' "$part/server.out")
        [ -n "$port" ] && break
        sleep 0.1
    done
    # A profile of its own, whose only setting is that of a reader of Japanese: pages in Japanese
    # are not offered for translation (the offer would be spoken). As root, Chromium runs only
    # without its sandbox.
    mkdir -p "$part/chromium/Default"
    echo '{"translate_blocked_languages": ["ja"]}' >"$part/chromium/Default/Preferences"
    local flags=(--user-data-dir="$part/chromium" --no-first-run)
    [ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
    # A text on the clipboard that pastes as no number.
    printf x | xclip -selection clipboard -quiet >"$part/xclip.out" 2>&1 &
    clipboard_pid=$!
    chromium "${flags[@]}" "http://127.0.0.1:$port/" >"$part/chromium.out" 2>&1 &
    browser_pid=$!
    # The page has loaded for a screen reader user once Orca has said the focused button and that
    # it hands the keys to the page; the keys come after that.
    wait_for_lines 60 "1 push button." "Focus mode" || true
    # Everything said before the first key is what the page's loading said.
    said=$(wc -l <"$spoken")
    echo "$said" >"$part/before-keys"
    # Orca's record has its own clock: the time of the first key parts what the page's loading
    # said from what the keys did.
    date +%T.%6N >"$part/first-key"
    local index
    for index in "${!web_keys[@]}"; do
        wc -l <"$spoken" >>"$part/key-lines"
        xdotool key "${web_keys[$index]}"
        IFS='|' read -r -a lines <<<"${web_said[$index]}"
        if [ "${#lines[@]}" -gt 0 ]; then
            wait_for_lines 10 "${lines[@]}"
        fi
    done
    said=$(wc -l <"$spoken")
    echo "$said" >"$part/before-review"
    # Orca's flat review, from the focused button up, line by line to the display (over a few
    # lines of buttons), as a reader of the screen finds it.
    local reviewed=$((said + 1))
    xdotool key KP_Up
    wait_for_more 3 || true
    for _ in $(seq 6); do
        xdotool key KP_Home
        wait_for_more 3 || break
        if tail -n +"$reviewed" "$spoken" | grep -qxF "1.35790606871705"; then
            echo found >"$part/reviewed"
            break
        fi
    done
    # Time for anything said late, by mistake.
    sleep 1
}

# Starts speech-dispatcher and Orca (ended on exit) and waits until Orca speaks.
start_voice() {
    speech-dispatcher -s -t 0 -C "$part/speechd" -c unix_socket -S "$SPEECHD_ADDRESS_PATH" \
        -P "$part/speechd.pid" >"$part/speechd.out" 2>&1 &
    local speechd=$!
    orca -u "$part/orca" --debug-file "$orca_log" >"$part/orca.out" 2>&1 &
    local orca=$!
    # Orca writes its debug file out as it ends, so it ends first, the programs it listened to
    # still running.
    # shellcheck disable=SC2064 # the process ids are known now
    trap "end_process $orca; end_process \"\$program_pid\"; end_process \"\$browser_pid\"; \
end_process \"\$clipboard_pid\"; end_process \"\$server_pid\"; end_process \"\$wm_pid\"; \
end_process $speechd" EXIT
    wait_for_line "Screen reader on." 30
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

# Waits until Orca's voice has said anything since the last wait, up to SECONDS.
# usage: wait_for_more SECONDS
wait_for_more() {
    local tries=$(($1 * 10)) lines
    while [ "$tries" -gt 0 ]; do
        lines=$(wc -l <"$spoken")
        if [ "$lines" -gt "$said" ]; then
            said=$lines
            return 0
        fi
        sleep 0.1
        tries=$((tries - 1))
    done
    return 1
}

# Waits until Orca's voice has said each LINE since the last wait, in any order, up to SECONDS.
# usage: wait_for_lines SECONDS LINE...
wait_for_lines() {
    local seconds="$1" from="$said" line last=0 at
    shift
    for line in "$@"; do
        said=$from
        wait_for_line "$line" "$seconds" || return 1
        at=$said
        [ "$at" -gt "$last" ] && last=$at
    done
    said=$last
}

indent() {
    sed 's/^/    /'
}

# Ends a process of this script, if it runs, and waits up to 10 s for it. usage: end_process PID
end_process() {
    local pid="$1" _
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# The folder PART for a run: speech-dispatcher's configuration and Orca's, its voice's file
# PART/spoken.txt and Orca's record PART/orca-debug.txt. usage: prepare_part PART
prepare_part() {
    part="$1" spoken="$1/spoken.txt" orca_log="$1/orca-debug.txt"
    export part spoken orca_log
    mkdir -p "$part/speechd/modules" "$part/orca"
    : >"$spoken"
    # speech-dispatcher: one output module, the generic one, whose "synthesis" appends the text
    # to a file. The module still opens a sound device at start and fails without one, so ALSA's
    # null device stands in for the sound card the machine does not have (its own "server"
    # output, tried first, leaves an error in the log that does no harm). The audio settings
    # come before the module, which is started as soon as it is read.
    export SPEECHD_ADDRESS_PATH="$part/speechd.sock"
    export SPEECHD_ADDRESS="unix_socket:$SPEECHD_ADDRESS_PATH"
    cat >"$part/speechd/speechd.conf" <<EOF
AudioOutputMethod "alsa"
LogLevel 3
LogDir "$part/speechd"
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
EOF
    cat >"$part/speechd/modules/file.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>$spoken"
AddVoice "en" "MALE1" "file"
GenericLanguage "en" "english" "utf-8"
EOF
    # Orca's preferences: speech on, braille off, and no key echo (it would speak the keys
    # typed); everything else as Orca comes.
    cat >"$part/orca/user-settings.conf" <<'EOF'
{
    "general": {"enableKeyEcho": false, "enableBraille": false},
    "profiles": {"default": {"profile": ["Default", "default"], "enableKeyEcho": false,
                             "enableBraille": false, "pronunciations": {}, "keybindings": {}}},
    "pronunciations": {},
    "keybindings": {}
}
EOF
}

# Runs FUNCTION in a private session bus, saying what it printed if it failed.
# usage: in_session FUNCTION
in_session() {
    local start=$SECONDS
    dbus-run-session -- bash "${BASH_SOURCE[0]}" --run "$1" >"$part/session.log" 2>&1 || {
        echo "--- the session's output:" >&2
        indent <"$part/session.log" >&2
    }
    echo "$1: listened for $((SECONDS - start)) s"
}

# The SPEECH OUTPUT lines of Orca's record, one per utterance.
record() {
    sed -n "s/^.* - SPEECH OUTPUT: '\(.*\)'{.*$/\1/p" "$orca_log"
}

# Those of Orca's record from the time FROM to before UNTIL (hours, minutes, seconds as Orca
# writes them). usage: record_from FROM UNTIL
record_from() {
    awk -v from="$1" -v until="$2" '$1 >= from && $1 < until' "$orca_log" |
        sed -n "s/^.* - SPEECH OUTPUT: '\(.*\)'{.*$/\1/p"
}

# What the voice said from line FROM on, up to Orca's goodbye, each sentence on its own line
# without the blanks before it. usage: voice_from FROM
voice_from() {
    tail -n +"$1" "$spoken" | sed 's/^ *//; /^Screen reader off\.$/,$d'
}

if [ "${1:-}" = --run ]; then
    said=0
    program_pid="" browser_pid="" clipboard_pid="" server_pid="" wm_pid=""
    define_web_keys
    "$2"
    exit
fi

need_packages "${BUILD_PACKAGES[@]}" "${WEB_PACKAGES[@]}" orca speech-dispatcher at-spi2-core \
    dbus-daemon xvfb xdotool xclip chromium openbox python3
build_dir="${QUELMIRA_A11Y_BUILD_DIR:-$quelmira_root/build-a11y}"
build_tree "$build_dir" -DQUELMIRA_BUILD_TESTS=OFF >/dev/null
export program="$build_dir/app/quelmira"
# The web stage's page, built as that stage builds it (nothing to do when it ran before).
build_web_page "$quelmira_root/build-wasm" -DQUELMIRA_BUILD_TESTS=ON >/dev/null
export page="$quelmira_root/build-wasm/page"
# The refusal's alert, as the page has it.
refusal=$(sed -n 's/.*data-message="\([^"]*\)".*/\1/p' "$page/index.html")
[ -n "$refusal" ] || { echo "FAIL: no refusal message in $page/index.html" >&2; exit 1; }
export refusal
define_web_keys

work="$(mktemp -d)"
remove_on_exit "$work"
use_fresh_home "$work"
start_private_xvfb "$work"
# English role names ("notification"), whatever the machine's locale.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
cat >"$HOME/.asoundrc" <<'EOF'
pcm.!default { type null }
ctl.!default { type hw card 0 }
EOF
failed=0

prepare_part "$work/window"
in_session listen
# What was said from the first key on, by the voice and in Orca's record, up to Orca's goodbye.
voice=$(voice_from "$(($(cat "$part/before-keys" 2>/dev/null || echo 0) + 1))")
record=$(record | sed -n '/^1 push button\.$/,$p' | tail -n +2 | sed '/^Screen reader off\.$/,$d')
expected=$(printf '%s\n' "${expected_speech[@]}")
echo "--- the window: what speech-dispatcher's voice said from the first key on:"
indent <<<"$voice"
echo "--- the window: Orca's SPEECH OUTPUT from the first key on:"
indent <<<"$record"
if [ "$voice" != "$expected" ] || [ "$record" != "$expected" ]; then
    echo "FAIL: Orca should have said, from the first key on:" >&2
    indent <<<"$expected" >&2
    failed=1
else
    echo "OK: Orca spoke the display after each change and each root, the focus on the buttons"
fi

prepare_part "$work/web"
in_session listen_web
# What the voice said as the page loaded (before the first key), and after each key; and Orca's
# record of the same, each utterance whole, parted by the time of the first key. Chromium tells
# Orca again that the page has loaded as its accessibility grows, which Orca may say while the
# keys are typed: those lines are left out there.
page_loading='^Loading\.( *Please wait\.)?$|^Please wait\.$|^Finished loading Quelmira\.$'
voice=$(sed 's/^ *//' "$spoken")
before_keys=$(cat "$part/before-keys" 2>/dev/null || echo 0)
loaded=$(head -n "$before_keys" <<<"$voice")
first_key=$(cat "$part/first-key" 2>/dev/null || echo 99)
record_loaded=$(record_from 00 "$first_key" | sed 's/\.  */.\n/g')
record_typed=$(record_from "$first_key" 99 | { grep -vE "$page_loading" || true; } |
    sed '/^Screen reader off\.$/,$d')
echo "--- the page: what the voice said as it loaded:"
indent <<<"$loaded"
echo "--- the page: Orca's SPEECH OUTPUT as it loaded:"
indent <<<"$record_loaded"
for said_on_load in "$loaded" "$record_loaded"; do
    if ! grep -qxF "1 push button." <<<"$said_on_load" ||
        grep -vqE "$web_load_speech" <<<"$said_on_load"; then
        echo "FAIL: as the page loaded, Orca should have said no more than the title, the" \
            "focused button \"1\" and what it lies in" >&2
        failed=1
    fi
done
echo "--- the page: what the voice said after each key:"
mapfile -t key_lines <"$part/key-lines"
key_lines+=("$(cat "$part/before-review" 2>/dev/null || wc -l <<<"$voice")")
expected_all=""
for index in "${!web_keys[@]}"; do
    expected=$(tr '|' '\n' <<<"${web_said[$index]}" | sed '/^$/d')
    expected_all+="$expected"$'\n'
    said_after=""
    if [ "$((index + 1))" -lt "${#key_lines[@]}" ] &&
        [ "${key_lines[index + 1]}" -gt "${key_lines[index]}" ]; then
        said_after=$(sed -n "$((key_lines[index] + 1)),$((key_lines[index + 1]))p" <<<"$voice" |
            { grep -vE "$page_loading" || true; })
    fi
    echo "    ${web_keys[$index]}: $(paste -sd'|' <<<"$said_after")"
    if [ "$(sort <<<"$said_after")" != "$(sort <<<"$expected")" ]; then
        echo "FAIL: after ${web_keys[$index]}, Orca should have said: ${web_said[$index]}" >&2
        failed=1
    fi
done
echo "--- the page: Orca's SPEECH OUTPUT from the first key on:"
indent <<<"$record_typed"
if [ "$(head -n "$(sed '/^$/d' <<<"$expected_all" | wc -l)" <<<"$record_typed" | sort)" != \
    "$(sed '/^$/d' <<<"$expected_all" | sort)" ]; then
    echo "FAIL: from the first key on, Orca's record should hold what the keys said" >&2
    failed=1
fi
if [ ! -e "$part/reviewed" ]; then
    echo "FAIL: Orca's flat review did not find the display's text above the buttons" >&2
    failed=1
fi
[ "$failed" -eq 0 ] || exit 1
echo "OK: the page takes every key, says the same result twice, and reads its display"
