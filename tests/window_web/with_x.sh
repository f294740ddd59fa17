#!/usr/bin/env bash
# Runs a command on a private X server with a session bus of its own and an empty home, as the
# tests run the browsers that need one: WebKitGTK, and Firefox for its clipboard, which another
# program sets through the X server.
# usage: with_x.sh COMMAND [ARGUMENTS...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"

work="$(mktemp -d)"
remove_on_exit "$work"
use_fresh_home "$work"
start_private_xvfb "$work"
# No accessibility bus to look for, and WebKit's drawing without the GPU that Xvfb lacks.
export NO_AT_BRIDGE=1 WEBKIT_DISABLE_COMPOSITING_MODE=1
dbus-run-session -- "$@"
