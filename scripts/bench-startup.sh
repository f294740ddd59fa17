#!/usr/bin/env bash
# Start-up benchmark: the program against a bare Qt window with the same widgets and fonts.
#
# Builds both in Release (build-bench/), starts a private X server (Xvfb, no window manager) and a
# private session bus, then starts the two programs in turn, RUNS times each after one unmeasured
# start each, and reports median, min and max of the time from exec until the window is mapped
# and until it is drawn, and of the peak resident memory, with the ratios of the medians. What is
# measured and how: bench/startup_probe.py. Not part of the test command.
#   QUELMIRA_STARTUP_RUNS   measured starts of each program (default 15)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

need_packages "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" xvfb dbus-daemon time python3
runs="${QUELMIRA_STARTUP_RUNS:-15}"
build_dir="$quelmira_root/build-bench"
build_tree "$build_dir" -DCMAKE_BUILD_TYPE=Release -DQUELMIRA_BUILD_BENCH=ON \
    -DQUELMIRA_BUILD_TESTS=OFF -DQUELMIRA_BUILD_WINDOW=ON >/dev/null

work="$(mktemp -d)"
remove_on_exit "$work"

# Both programs start in the same clean surroundings: an empty home, their own runtime folder,
# Qt's X11 platform and no desktop theme.
use_fresh_home "$work"
unset QT_QPA_PLATFORMTHEME
start_private_xvfb "$work"

# One session bus for the whole series, started before any clock runs.
export QUELMIRA_PROBE="$quelmira_root/bench/startup_probe.py" QUELMIRA_WORK="$work"
# shellcheck disable=SC2016 # expanded by the inner shell
dbus-run-session -- bash -c '
    set -euo pipefail
    for round in $(seq 0 "$1"); do
        for program in "${@:2}"; do
            line="$(python3 "$QUELMIRA_PROBE" "$QUELMIRA_WORK/rss" "$program")"
            if [ "$round" -gt 0 ]; then
                echo "$(basename "$program") $line"
            fi
        done
    done' series "$runs" "$build_dir/app/quelmira" "$build_dir/bench/bare_window" \
    >"$work/results" 2> >(grep -v 'Failed to set fd limit' >&2)

python3 - "$work/results" "$runs" <<'REPORT'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
columns = [("mapped (ms)", 1), ("drawn (ms)", 2), ("peak RSS (KiB)", 3)]
medians = {}
print(f"{sys.argv[2]} starts of each, in turn, after one unmeasured start of each")
print(f"{'':14}{'':16}{'median':>10}{'min':>10}{'max':>10}")
for name in ["quelmira", "bare_window"]:
    for title, column in columns:
        values = [float(row[column]) for row in rows if row[0] == name]
        medians[name, title] = statistics.median(values)
        print(f"{name:14}{title:16}{medians[name, title]:10.1f}{min(values):10.1f}"
              f"{max(values):10.1f}")
for title, _ in columns:
    ratio = medians["quelmira", title] / medians["bare_window", title]
    print(f"quelmira / bare_window, {title}: {ratio:.3f}")
REPORT
