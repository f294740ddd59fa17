# shellcheck shell=bash
# Shared by the scripts that run the Windows program under Wine. Source it after lib.sh, don't
# run it.

# Debian's wine64 keeps its programs outside PATH.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64

# Runs a Wine command with its output sent to a file, not to the caller's: Wine's helper
# processes outlive the program that starts them and keep its output open, and a pipe held open
# makes whoever reads it (CTest, a caller's $(...)) wait forever. Fails, showing that output,
# when the command fails. usage: wine_quietly COMMAND [ARGS...]
wine_quietly() {
    local log status=0
    log="$(mktemp)"
    "$@" >"$log" 2>&1 </dev/null || status=$?
    if [ "$status" -ne 0 ]; then
        echo "quelmira: '$*' failed (status $status) with WINEPREFIX=$WINEPREFIX:" >&2
        cat "$log" >&2
    fi
    rm -f "$log"
    return "$status"
}

# Makes PREFIX the current prefix (WINEPREFIX) and gets it ready: ends a server that an
# interrupted run left for it, starts a persistent server, and creates the prefix. The prefix is
# the caller's own: it is made again from nothing where that fails.
# usage: start_wine_prefix PREFIX
start_wine_prefix() {
    export WINEPREFIX="$1"
    local attempt
    for attempt in 1 2 3; do
        mkdir -p "$WINEPREFIX"
        stop_wine_prefix "$WINEPREFIX"
        wine_quietly "$wineserver" -p
        # Now and then, right after it made a new prefix, Wine 8 fails to start the program it
        # made it for ("ShellExecuteEx failed: Internal error").
        wine_quietly "$wine" cmd /c ver && return 0
        [ "$attempt" -eq 3 ] && return 1
        echo "quelmira: making the prefix again" >&2
        stop_wine_prefix "$WINEPREFIX"
        rm -rf "$WINEPREFIX"
    done
}

# Ends the server of PREFIX and every Wine process of it, and waits until they are gone.
# usage: stop_wine_prefix PREFIX
stop_wine_prefix() {
    WINEPREFIX="$1" "$wineserver" -k >/dev/null 2>&1 </dev/null || true
    WINEPREFIX="$1" "$wineserver" -w >/dev/null 2>&1 </dev/null || true
}

# Runs the current prefix's programs in a virtual desktop of SIZE (WIDTHxHEIGHT): without a
# window manager, Wine otherwise waits two seconds for every window it hides. Settings made
# before it in the prefix's registry hold for every program after it.
# usage: use_wine_desktop SIZE
use_wine_desktop() {
    wine_quietly "$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
    wine_quietly "$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$1" /f
    # The desktop process that making the prefix started keeps the plain X desktop for as long
    # as it runs, which can be minutes; start the prefix's processes again with the setting.
    start_wine_prefix "$WINEPREFIX"
}
