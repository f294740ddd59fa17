#!/usr/bin/env bash
# Checks that the program writes no file, stores no setting and opens no network socket.
#
# Starts the program under strace in a private X server (Xvfb) with a private session bus and an
# empty home folder, types an entry and roots it twice, then closes the window the way a desktop
# does (WM_DELETE_WINDOW), so that anything saved at exit is seen too. Reports every file opened
# for writing (outside /dev and /proc), every directory made, file renamed or removed and every
# socket, each with the library that asked for it, and the files left in the home folder.
#
# Fails when the program's own code does any of these, when anything opens an internet
# (AF_INET/AF_INET6) socket, or when the program does not end on close. What libraries do on their
# own (Qt, fontconfig, D-Bus) is listed but does not fail the check.
#   QUELMIRA_BUILD_DIR   where the program is built (default build/, as scripts/run.sh)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

need_packages "${BUILD_PACKAGES[@]}" strace xvfb xdotool dbus-daemon procps python3
build_dir="${QUELMIRA_BUILD_DIR:-$quelmira_root/build}"
build_tree "$build_dir" -DQUELMIRA_BUILD_TESTS=OFF >/dev/null
program="$build_dir/app/quelmira"

work="$(mktemp -d)"
remove_on_exit "$work"

# A fresh home and runtime folder: caches or settings written anywhere under them show up. The
# session bus gets a runtime folder of its own, so that what it makes there is not counted.
use_fresh_home "$work"
mkdir -p "$work/bus-runtime"
chmod 700 "$work/bus-runtime"
export XDG_RUNTIME_DIR="$work/bus-runtime"
unset XDG_STATE_HOME
start_private_xvfb "$work"

# Everything that could write a file or reach another machine, with a stack for each call; one
# trace file per thread (trace.TID), so that no call is split by another thread's.
syscalls=open,openat,openat2,creat,truncate,ftruncate,mkdir,mkdirat,rename,renameat,renameat2
syscalls+=,unlink,unlinkat,rmdir,link,linkat,symlink,symlinkat,socket,connect,bind
trace="$work/trace"
cat >"$work/session.sh" <<EOF
set -euo pipefail
export XDG_RUNTIME_DIR="$work/runtime"
strace -ff -k -qq -o "$trace" -e trace=$syscalls "$program" &
strace_pid=\$!
pid=""
for _ in \$(seq 100); do
    pid=\$(pgrep -P "\$strace_pid" || true)
    [ -n "\$pid" ] && break
    sleep 0.1
done
window=\$(timeout 20 xdotool search --sync --onlyvisible --pid "\$pid" | head -n 1)
xdotool windowfocus --sync "\$window"
xdotool type --delay 100 16
xdotool key --delay 300 BackSpace BackSpace
sleep 1
# WM_DELETE_WINDOW, as a window manager sends when the window's close box is clicked.
python3 "$quelmira_root/scripts/x11.py" close "\$window"
for _ in \$(seq 100); do kill -0 "\$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "\$pid" 2>/dev/null; then
    echo "FAIL: the program did not end when its window was closed" >&2
    kill "\$pid"
    wait "\$strace_pid" || true
    exit 1
fi
wait "\$strace_pid"
EOF
dbus-run-session -- bash "$work/session.sh"

# Each reported call with the first file in its stack above the C and C++ runtime libraries: the
# library that asked for it, or the program file, which holds all of our own code. For a call
# made by a library, the innermost function of ours below it says what led there (main: start-up
# and the event loop).
awk -v program="$(realpath "$program")" -v counts="$work/counts" '
    function report() {
        if (call == "") return
        if (caller == "") caller = "(no stack)"
        printf "%-9s %s\n    by %s\n", kind, call, caller
        if (caller != program && ours != "") printf "    from our %s\n", ours
        if (caller == program && kind != "socket") own++
        if (kind == "network") network++
        call = ""
    }
    FNR == 1 { report() }
    /^[a-z_0-9]+\(/ {
        report()
        line = $0
        kind = ""
        if (line ~ /^(open|openat|openat2)\(/ && line ~ /O_(WRONLY|RDWR|CREAT|TRUNC|APPEND)/ &&
            line !~ /"\/(dev|proc)\//) kind = "write"
        else if (line ~ /^creat\(|^(f?truncate)\(/) kind = "write"
        else if (line ~ /^(mkdir|mkdirat|rename|renameat|renameat2|unlink|unlinkat|rmdir|link|linkat|symlink|symlinkat)\(/) kind = "file"
        else if (line ~ /^socket\(AF_INET/ || line ~ /^(connect|bind)\([0-9]+, \{sa_family=AF_INET/) kind = "network"
        else if (line ~ /^(socket|connect|bind)\(/) kind = "socket"
        if (kind != "") { call = line; caller = ""; ours = "" }
        next
    }
    /^ > / && call != "" {
        frame = $2
        sub(/\(.*$/, "", frame)
        if (caller == "" && frame !~ /\/(libc|ld-linux-x86-64|libpthread|libstdc\+\+|libgcc_s)\.so/)
            caller = frame
        if (ours == "" && frame == program) {
            ours = substr($0, index($0, "(") + 1)
            sub(/\+0x[0-9a-f]+\) \[.*$/, "", ours)
        }
        next
    }
    END {
        report()
        print own + 0, network + 0 > counts
    }
' "$trace".*

echo "--- files left in the fresh home and runtime folders:"
(cd "$work" && find home runtime -mindepth 1 | sed 's/^/    /')
read -r own network <"$work/counts"
echo "--- calls by the program's own code: $own; network sockets: $network"
if [ "$own" -ne 0 ] || [ "$network" -ne 0 ]; then
    echo "FAIL: the program writes files or opens network sockets" >&2
    exit 1
fi
echo "OK: the program itself writes no file and opens no network socket"
