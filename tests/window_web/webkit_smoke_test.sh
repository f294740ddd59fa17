#!/usr/bin/env bash
# The page in WebKitGTK on a private X server (webkit_smoke.py). usage: webkit_smoke_test.sh PAGE
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"

work="$(mktemp -d)"
remove_on_exit "$work"
use_fresh_home "$work"
start_private_xvfb "$work"
# No accessibility bus to look for, and WebKit's drawing without the GPU that Xvfb lacks.
export NO_AT_BRIDGE=1 WEBKIT_DISABLE_COMPOSITING_MODE=1
# Debian's Python, which python3-gi belongs to, whatever python3 comes first on the PATH.
/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/webkit_smoke.py" "$1"
