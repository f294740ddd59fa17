# Shared by the project's scripts: package lists, the installer, the build, and a clean home and
# private X server for the scripts that start the window. Source it, don't run it.

# What building and running the program needs (dpkg-dev for Debian's hardening flags).
BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev fonts-ipafont-gothic dpkg-dev)
# What the test suite needs on top (the GTK theme plugin lets the window tests try that theme; it
# opens an X display, which xvfb-run provides; Qt's private headers let a test switch Qt's
# accessibility on as a screen reader does; the tests of the scripts run the format check, which
# needs clang-format and git; the tests that drive the built program from outside use python3,
# and read the display's tooltip through AT-SPI; the X11 clipboard test plays another X client
# with libxcb).
TEST_PACKAGES=(libgtest-dev qt6-gtk-platformtheme xvfb xauth qt6-base-private-dev clang-format git
    xdotool xclip x11-xkb-utils dbus-daemon python3 at-spi2-core python3-pyatspi libxcb1-dev)
# Benchmarks.
BENCH_PACKAGES=(libbenchmark-dev)

quelmira_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Installs the named Debian packages that are missing; without root, prints the apt-get line to
# run and stops.
need_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "quelmira: these Debian packages are missing: ${missing[*]}" >&2
        echo "Install them as root, then run this command again:" >&2
        echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    echo "quelmira: installing ${missing[*]}"
    apt-get update -qq
    # Another install running (unattended upgrades, a second script) is waited for, not failed on.
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=600 \
        --no-install-recommends "${missing[@]}"
}

# Configures and builds a tree. usage: build_tree DIR [cmake options...]
build_tree() {
    local dir="$1"
    shift
    local werror=OFF
    [ "${CI:-}" = true ] && werror=ON
    cmake -S "$quelmira_root" -B "$dir" -DQUELMIRA_WERROR="$werror" "$@"
    cmake --build "$dir" -j2
}

# On exit, ends the X server of start_private_xvfb, if one was started, and removes DIR. This is
# the script's EXIT trap: it replaces any trap set before. usage: remove_on_exit DIR
remove_on_exit() {
    # shellcheck disable=SC2064 # DIR is expanded now, quoted for the trap
    trap "stop_private_xvfb; rm -rf $(printf %q "$1")" EXIT
}

# For the scripts that start the program's window: an empty home and runtime folder under DIR,
# Qt's X11 platform, and none of the caller's XDG configuration, cache or data folders.
# usage: use_fresh_home DIR
use_fresh_home() {
    mkdir -p "$1/home" "$1/runtime"
    chmod 700 "$1/runtime"
    export HOME="$1/home" XDG_RUNTIME_DIR="$1/runtime" QT_QPA_PLATFORM=xcb
    unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME
}

# Starts a private X server (Xvfb, no window manager, no TCP), waits until it has written its
# display number to DIR/display, and exports DISPLAY. Fails, saying why, with DISPLAY left as it
# was, when Xvfb ends first or reports no display within QUELMIRA_XVFB_WAIT seconds (default 10).
# remove_on_exit ends the server, or a trap of the caller's own with stop_private_xvfb.
# usage: start_private_xvfb DIR
private_xvfb_pid=""
start_private_xvfb() {
    local display_file="$1/display" log="$1/xvfb.log" ticks status=0 number
    : >"$display_file" || return 1
    # The display file is open for Xvfb alone, not for this shell and every later child.
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$display_file" >"$log" 2>&1 &
    private_xvfb_pid=$!
    for ((ticks = 0; ticks < ${QUELMIRA_XVFB_WAIT:-10} * 20; ticks++)); do
        if [ -s "$display_file" ]; then
            number="$(<"$display_file")"
            export DISPLAY=":$number"
            return 0
        fi
        if ! kill -0 "$private_xvfb_pid" 2>/dev/null; then
            wait "$private_xvfb_pid" || status=$?
            private_xvfb_pid=""
            echo "quelmira: Xvfb ended (status $status) before it reported a display:" >&2
            cat "$log" >&2
            return 1
        fi
        sleep 0.05
    done
    stop_private_xvfb
    echo "quelmira: Xvfb reported no display within ${QUELMIRA_XVFB_WAIT:-10} s:" >&2
    cat "$log" >&2
    return 1
}

stop_private_xvfb() {
    if [ -n "$private_xvfb_pid" ]; then
        kill "$private_xvfb_pid" 2>/dev/null || true
        wait "$private_xvfb_pid" 2>/dev/null || true
        private_xvfb_pid=""
    fi
}

# For the tests that start the Qt program on an X server under AddressSanitizer: its strict string
# checks report libxkbcommon-x11 (which Qt's X11 platform uses to read the keyboard) for strndup()
# of an atom name that its reply does not end with a null, as strndup allows. Such reports from
# the sanitizer's interceptors called through that library are suppressed
# (scripts/ci/asan-xkbcommon.supp); the checks stay strict for everything else, the program's own
# code and the other libraries.
allow_xkbcommon_under_asan() {
    if [ -n "${ASAN_OPTIONS:-}" ]; then
        export ASAN_OPTIONS="$ASAN_OPTIONS:suppressions=\"$quelmira_root/scripts/ci/asan-xkbcommon.supp\""
    fi
}

# Prints the id of the program's mapped window titled Quelmira, once it shows; fails within
# 60 s, saying so with what the program said (LOG) on standard error, when none does.
# usage: window="$(quelmira_window LOG)" || exit 1
quelmira_window() {
    local window
    window="$(timeout 60 xdotool search --sync --onlyvisible --name '^Quelmira$' | head -n 1)" || true
    if [ -z "$window" ]; then
        echo "FAIL: no window titled Quelmira within 60 s; the program said:" >&2
        cat "$1" >&2
        return 1
    fi
    echo "$window"
}
