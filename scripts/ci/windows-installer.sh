#!/usr/bin/env bash
# Builds the Windows installer and the portable zip (mingw-w64, then `cpack` in the cross build
# tree), checks what they hold, then takes the installer through a user's path under Wine on a
# private X display: installs an older version and starts it, with a portable copy from the zip
# running from a folder of its own beside the installation's all along; with the installed
# program stopped (a copy that does not close), the silent upgrade and uninstaller must fail and
# change nothing; with it running, the silent upgrade closes it, leaves the portable copy running
# and installs this version; checks the program file, the Start menu shortcut and the one entry in
# Apps & features; runs the uninstaller interactively, which asks before it closes the program
# (a cancel, in Japanese, changes nothing; "Close Quelmira", in English, closes it and uninstalls)
# and installs again; starts the program from the shortcut and closes its window, starts it again
# by another path (a link to its folder, by the link's short 8.3 name) and uninstalls silently,
# which closes it and leaves the portable copy running, and, after a restart, finds no file,
# folder or registry entry of Quelmira left but the portable copy's. Everything is signed with
# Authenticode as a release is, with a throwaway certificate of a test CA made for the run; the
# installed program and uninstaller must verify against it.
#   QUELMIRA_WIN_PKG_BUILD_DIR   the build tree (default build-win-pkg/)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../wine.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../release-build.sh"
source "$(dirname "${BASH_SOURCE[0]}")/signing-tests.sh"

need_packages "${WINDOWS_PACKAGES[@]}" wine64 fonts-wine xvfb xdotool python3 osslsigncode \
    "${THROWAWAY_KEY_PACKAGES[@]}"
build_dir="${QUELMIRA_WIN_PKG_BUILD_DIR:-$quelmira_root/build-win-pkg}"
# The packages as a release is built, signed.
use_release_environment
keys="$build_dir/keys"
rm -rf "$keys"
trap 'rm -rf "$keys"' EXIT
make_throwaway_authenticode_keys "$keys"
build_windows_packages "$build_dir"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cd "$build_dir"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' CMakeCache.txt)"
setup="$build_dir/quelmira-$version-win64-setup.exe"
portable="$build_dir/quelmira-$version-win64-portable.zip"
echo "installer: $(basename "$setup"), $(stat -c %s "$setup") bytes"
echo "portable:  $(basename "$portable"), $(stat -c %s "$portable") bytes"

# The zip: one folder with the program, the read-me and the licence.
folder="quelmira-$version-win64-portable"
listing="$(unzip -Z1 "$portable" | LC_ALL=C sort)"
[ "$listing" = "$(printf "$folder/%s\n" LICENSE.txt README.txt quelmira.exe)" ] ||
    fail "the zip holds: $listing"
unzip -p "$portable" "$folder/quelmira.exe" >"$build_dir/portable-quelmira.exe"

# The version details of a Windows program file, as windres reads them back from its resources.
check_version_details() {
    local details
    details="$(x86_64-w64-mingw32-windres -i "$1" -O rc)"
    grep -q "^ FILEVERSION ${version//./, }, 0\$" <<<"$details" || fail "$2: FILEVERSION is not $version"
    grep -q "^ PRODUCTVERSION ${version//./, }, 0\$" <<<"$details" ||
        fail "$2: PRODUCTVERSION is not $version"
    grep -q "VALUE \"FileVersion\", \"$version\"" <<<"$details" || fail "$2: FileVersion is not $version"
    grep -q "VALUE \"ProductVersion\", \"$version\"" <<<"$details" ||
        fail "$2: ProductVersion is not $version"
    grep -q 'VALUE "CompanyName", "The Quelmira developers"' <<<"$details" ||
        fail "$2: no CompanyName, the publisher Task Manager shows"
}
check_version_details "$build_dir/portable-quelmira.exe" quelmira.exe
check_version_details "$setup" "$(basename "$setup")"
echo "version details of the program and the installer: $version"

# An older version to upgrade from: the same program, labelled 0.9.0.
work="$build_dir/wine-check"
rm -rf "$work"
mkdir -p "$work"
cpack -G NSIS -D CPACK_PACKAGE_VERSION=0.9.0 -B "$work/older" >/dev/null
older="$work/older/quelmira-0.9.0-win64-setup.exe"

# Wine: its own prefix and home, no Mono or Gecko prompts, no Linux menu entries for the shortcut.
use_fresh_home "$work"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# shellcheck disable=SC2064 # $work is expanded now, quoted for the trap
trap "stop_wine_prefix $(printf %q "$work/prefix"); stop_private_xvfb; rm -rf $(printf %q "$work") $(printf %q "$keys")" EXIT
start_private_xvfb "$work"
start_wine_prefix "$work/prefix"

unix_path() {
    "$wine" winepath -u "$1" 2>/dev/null | tr -d '\r'
}
windows_folder() {
    "$wine" cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'
}
program_dir="$(windows_folder LOCALAPPDATA)\\Programs\\Quelmira"
program_dir_unix="$(unix_path "$program_dir")"
shortcut="$(unix_path "$(windows_folder APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs\\Quelmira.lnk")"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'
entry_key="$uninstall_key\\Quelmira"
list_drive_c() {
    (cd "$WINEPREFIX/drive_c" && find . | sort)
}
# Windows' folder for the programs installed per user, which they share: made before, it must
# stay after.
mkdir -p "$(dirname "$program_dir_unix")"
# A portable copy unpacked beside it, in a folder whose name begins as the installation's does:
# the installer and the uninstaller must leave it alone.
portable_dir_unix="$program_dir_unix-portable"
unzip -q "$portable" -d "$work/unzipped"
mv "$work/unzipped/$folder" "$portable_dir_unix"
list_drive_c >"$work/before.txt"

# Prints VALUE's data from the registry key listing on stdin.
registry_value() {
    sed -n "s/^    $1    REG_[A-Z_]*    //p"
}
# Checks the entry in Apps & features against the version given and the program folder.
check_entry() {
    local entry expected name
    entry="$("$wine" reg query "$entry_key" 2>/dev/null | tr -d '\r')" ||
        fail "no uninstall entry $entry_key"
    for expected in "DisplayName=Quelmira" "DisplayVersion=$1" \
        "Publisher=The Quelmira developers" "DisplayIcon=$program_dir\\quelmira.exe,0" \
        "InstallLocation=$program_dir" "UninstallString=\"$program_dir\\Uninstall.exe\"" \
        "QuietUninstallString=\"$program_dir\\Uninstall.exe\" /S"; do
        name="${expected%%=*}"
        [ "$(registry_value "$name" <<<"$entry")" = "${expected#*=}" ] ||
            fail "uninstall entry: $name is '$(registry_value "$name" <<<"$entry")'"
    done
}

# The program's windows shown now.
program_windows() {
    xdotool search --onlyvisible --name '^Quelmira$' 2>/dev/null | sort || true
}
# Starts the program as Explorer does, by Wine's start with the arguments given (by default, the
# Start menu shortcut). Wine's start returns once the program runs; the window that was not
# there before names the program's process (_NET_WM_PID). Sets $window and $program.
# usage: start_program [/unix UNIX_PATH | WINDOWS_PATH]
start_program() {
    local before _
    before="$(program_windows)"
    [ $# -gt 0 ] || set -- /unix "$shortcut"
    "$wine" start "$@" >"$work/program.log" 2>&1 || fail "start ended with $?"
    window=""
    for _ in $(seq 300); do
        window="$(comm -13 <(echo "$before") <(program_windows) | head -n 1)"
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "no new window named Quelmira within 30 s: $(cat "$work/program.log")"
    program="$(xdotool getwindowpid "$window")"
}
# Fails unless the program's process ends within 10 s.
expect_program_ended() {
    local _
    for _ in $(seq 100); do
        kill -0 "$program" 2>/dev/null || return 0
        sleep 0.1
    done
    fail "the program did not end within 10 s of $1"
}
# Fails unless the portable copy still runs, its window shown.
expect_portable_running() {
    kill -0 "$portable_program" 2>/dev/null || fail "$1 ended the portable copy"
    program_windows | grep -qx "$portable_window" || fail "$1 closed the portable copy's window"
    echo "$1 left the portable copy running"
}
# The installation as a user meets it: the program folder's files and their contents, the
# shortcut and the entry in Apps & features.
install_state() {
    (cd "$program_dir_unix" 2>/dev/null && find . -type f -exec sha256sum {} + | LC_ALL=C sort)
    [ -e "$shortcut" ] && echo "shortcut"
    "$wine" reg query "$entry_key" 2>/dev/null | tr -d '\r'
}
# The uninstaller's windows, by the title X clients match (WM_NAME, in which Wine writes "?" for
# characters beyond Latin-1): its pages' title ends with a blank, its question's does not.
uninstaller_pages='^Quelmira .+ $'
uninstaller_question='^Quelmira [^ ]+$'
# Presses KEY in the window whose title matches TITLE once it shows, after checking that it is
# NAME in full (_NET_WM_NAME), when given. usage: press_in_window TITLE KEY [NAME]
press_in_window() {
    local shown
    shown="$(timeout 30 xdotool search --sync --onlyvisible --name "$1" | tail -n 1)" || true
    [ -n "$shown" ] || fail "no window titled $1 within 30 s"
    [ -z "${3:-}" ] || [ "$(xdotool getwindowname "$shown")" = "$3" ] ||
        fail "a window is titled '$(xdotool getwindowname "$shown")', not '$3'"
    xdotool windowfocus --sync "$shown" key "$2"
}
# Runs the installed uninstaller interactively, in place as an upgrade runs it (so that the exit
# code is its own), in the locale LOCALE: Enter on its first page, KEY at its question about the
# running program, which must be titled CAPTION, then Enter on its last page (Close, or Cancel
# after an abort) until it ends. Sets $status to its exit code.
# usage: uninstall_answering LOCALE CAPTION KEY
uninstall_answering() {
    local runner shown _
    LC_ALL="$1" timeout 120 "$wine" "$program_dir_unix/Uninstall.exe" "_?=$program_dir" \
        >"$work/uninstall.log" 2>&1 &
    runner=$!
    press_in_window "$uninstaller_pages" Return
    press_in_window "$uninstaller_question" "$3" "$2"
    for _ in $(seq 60); do
        kill -0 "$runner" 2>/dev/null || break
        shown="$(xdotool search --onlyvisible --name "$uninstaller_pages" | tail -n 1)" || true
        # The window may be gone by now, when the uninstaller has just ended.
        [ -z "$shown" ] || timeout 5 xdotool windowfocus --sync "$shown" key Return 2>/dev/null ||
            true
        sleep 0.5
    done
    status=0
    wait "$runner" || status=$?
}
# Runs a Windows program that must fail, and fails unless it ends with a non-zero code and leaves
# the installation as it was. usage: expect_refusal WHAT PROGRAM [ARGS...]
expect_refusal() {
    local what="$1" before status=0
    shift
    before="$(install_state)"
    timeout 120 "$wine" "$@" || status=$?
    [ "$status" -ne 0 ] || fail "$what over a program that does not close ended with 0"
    [ "$status" -ne 124 ] || fail "$what over a program that does not close did not end in 120 s"
    [ "$(install_state)" = "$before" ] ||
        fail "$what changed the installation: $(diff <(echo "$before") <(install_state))"
    echo "$what over a program that does not close: exit code $status, nothing changed"
}

timeout 120 "$wine" "$older" /S || fail "the older installer ended with $?"
check_entry 0.9.0
start_program /unix "$portable_dir_unix/quelmira.exe"
portable_window="$window"
portable_program="$program"

# A running program that does not respond (stopped): the upgrade, and the uninstaller run in place
# as an upgrade runs it, must fail and change nothing. (Run from the entry, the uninstaller hands
# over to a copy of itself and ends with 0 before the copy has done anything.)
start_program
kill -STOP "$program"
expect_refusal "the upgrade" "$setup" /S
expect_refusal "the uninstaller" "$program_dir_unix/Uninstall.exe" /S "_?=$program_dir"
kill -CONT "$program"

# The running older version is closed by the upgrade, which then completes.
timeout 120 "$wine" "$setup" /S || fail "the installer ended with $?"
expect_program_ended "the upgrade"
expect_portable_running "the upgrade"
check_entry "$version"
entries="$("$wine" reg query "$uninstall_key" /s | tr -d '\r' | registry_value DisplayName |
    grep -c '^Quelmira$')" || true
[ "$entries" = 1 ] || fail "$entries entries named Quelmira in Apps & features"
"$wine" reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quelmira" \
    >/dev/null 2>&1 && fail "an entry for all users, in HKLM"
[ "$(LC_ALL=C ls "$program_dir_unix")" = "$(printf '%s\n' LICENSE.txt Uninstall.exe quelmira.exe)" ] ||
    fail "the program folder holds: $(ls "$program_dir_unix")"
# The file the installer packed.
cmp -s "$program_dir_unix/quelmira.exe" \
    "$build_dir/_CPack_Packages/win64/NSIS/$(basename "$setup" .exe)/quelmira.exe" ||
    fail "the installed quelmira.exe is not the one of $(basename "$setup")"
[ -s "$shortcut" ] || fail "no Start menu shortcut $shortcut"
# Signed, the program and the uninstaller the installer wrote.
for file in quelmira.exe Uninstall.exe; do
    osslsigncode verify -CAfile "$keys/test-ca.pem" -in "$program_dir_unix/$file" >"$work/verify.log" 2>&1 || {
        cat "$work/verify.log" >&2
        fail "the installed $file does not verify against the test CA"
    }
done
echo "the installed quelmira.exe and Uninstall.exe verify against the test CA"
echo "installed over a running 0.9.0, which it closed: $program_dir, the shortcut Quelmira, one entry for $version"

# Run interactively, the uninstaller asks before it closes the program. In Japanese, Cancel
# (Escape) leaves it running and changes nothing; in English, "Close Quelmira" (Enter) closes it
# and uninstalls, leaving the portable copy running. This version is then installed again.
start_program
installed="$(install_state)"
uninstall_answering ja_JP.UTF-8 'Quelmira アンインストール' Escape
[ "$status" = 2 ] || fail "the uninstaller, cancelled at its question, ended with $status"
kill -0 "$program" 2>/dev/null || fail "the uninstaller, cancelled at its question, closed the program"
[ "$(install_state)" = "$installed" ] || fail "the uninstaller, cancelled at its question, changed" \
    "the installation: $(diff <(echo "$installed") <(install_state))"
echo "the uninstaller asked in Japanese, and a cancel left the program running and changed nothing"
uninstall_answering en_US.UTF-8 'Quelmira Uninstall' Return
[ "$status" = 0 ] || fail "the uninstaller, told to close the program, ended with $status"
expect_program_ended "the interactive uninstallation"
expect_portable_running "the interactive uninstallation"
# Run in place, the uninstaller cannot remove itself (an upgrade removes it after).
[ -z "$(ls "$program_dir_unix" 2>/dev/null | grep -vx Uninstall.exe)" ] ||
    fail "the interactive uninstallation left: $(ls "$program_dir_unix")"
[ ! -e "$shortcut" ] || fail "the interactive uninstallation left the shortcut"
rm -rf "$program_dir_unix"
echo "the uninstaller asked in English, closed the program and uninstalled"
timeout 120 "$wine" "$setup" /S || fail "the installer ended with $?"
check_entry "$version"

start_program
echo "window shown: $(xdotool getwindowname "$window"), $(xdotool getwindowgeometry "$window" |
    grep Geometry), process $(tr '\0' ' ' <"/proc/$program/cmdline" | sed 's/ *$//')"
# WM_DELETE_WINDOW, as the window's close box sends it.
python3 "$quelmira_root/scripts/x11.py" close "$window"
expect_program_ended "closing its window"

# Uninstalled as Apps & features does it silently, with the program running, which it closes.
# The uninstaller hands over to a copy of itself and returns at once, so the entry and the folder
# are watched until they are gone. The program is started by another path to its file this time:
# through a link to its folder, by the link's short (8.3) name.
link_unix="$WINEPREFIX/drive_c/Quelmira link"
ln -s "$program_dir_unix" "$link_unix"
printf '@for %%%%I in ("C:\\Quelmira link\\quelmira.exe") do @echo %%%%~sI\r\n' >"$work/short.bat"
other_path="$("$wine" cmd /c "$("$wine" winepath -w "$work/short.bat" | tr -d '\r')" | tr -d '\r')"
[[ "$other_path" == *"~"*quelmira.exe ]] || fail "no short name for C:\\Quelmira link: '$other_path'"
echo "started as $other_path"
start_program "$other_path"
quiet_uninstall="$("$wine" reg query "$entry_key" | tr -d '\r' | registry_value QuietUninstallString)"
uninstaller="${quiet_uninstall#\"}"
uninstaller="${uninstaller%%\"*}"
timeout 120 "$wine" "$uninstaller" "${quiet_uninstall##*\" }" ||
    fail "the uninstaller ended with $?"
deadline=$((SECONDS + 30))
while [ "$SECONDS" -lt "$deadline" ]; do
    [ -e "$program_dir_unix" ] || "$wine" reg query "$entry_key" >/dev/null 2>&1 || break
    sleep 0.2
done
expect_program_ended "the uninstallation"
expect_portable_running "the uninstallation"
rm "$link_unix"
[ ! -e "$program_dir_unix" ] || fail "the program folder is left: $(ls "$program_dir_unix")"
[ ! -e "$shortcut" ] || fail "the Start menu shortcut is left"
"$wine" reg query "$entry_key" >/dev/null 2>&1 && fail "the uninstall entry is left"

window="$portable_window"
program="$portable_program"
python3 "$quelmira_root/scripts/x11.py" close "$window"
expect_program_ended "closing the portable copy's window"

# The copy of the uninstaller in %TEMP% goes at the next restart, as on Windows. After it, the
# files and folders of drive C: are those before the installation, and the registry, written to
# disk when the server ends, names Quelmira nowhere.
"$wine" wineboot -r >/dev/null 2>&1
list_drive_c >"$work/after.txt"
diff "$work/before.txt" "$work/after.txt" || fail "drive C: differs from before the installation (above)"
stop_wine_prefix "$WINEPREFIX"
grep -i -l quelmira "$WINEPREFIX"/*.reg && fail "the registry names Quelmira (files above)"
echo "uninstalled: no file, folder, shortcut or registry entry left"
