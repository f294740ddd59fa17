#!/usr/bin/env bash
# Runs a test program of the Qt window with Qt's X11 platform on a private X server, as the
# tests that drive the built program from outside run it (under AddressSanitizer too).
# usage: x11_test.sh PROGRAM [ARGS...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
allow_xkbcommon_under_asan

work="$(mktemp -d)"
remove_on_exit "$work"
start_private_xvfb "$work"
QT_QPA_PLATFORM=xcb "$@"
