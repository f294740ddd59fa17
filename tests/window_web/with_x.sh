#!/usr/bin/env bash
# Runs a command on a private X server with a session bus of its own and an empty home, as the
# browsers that need a display (Firefox and WebKitGTK here, for the X clipboard) run in the tests.
# usage: with_x.sh COMMAND [ARGUMENTS...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"

work="$(mktemp -d)"
remove_on_exit "$work"
use_fresh_home "$work"
start_private_xvfb "$work"
# WebKit's drawing without the GPU that Xvfb lacks.
export WEBKIT_DISABLE_COMPOSITING_MODE=1
dbus-run-session -- "$@"
