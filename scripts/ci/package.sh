#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian (the manual page's rendering included),
# validates its desktop file and AppStream data, installs it with apt-get (which brings its
# dependencies), checks the installed program's hardening (hardening-check), that it starts and
# shows its window on X11 with the class the desktop file names, and on Wayland with the desktop
# file's id as its app_id, then removes the package again.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../release-build.sh"

need_packages "${DEB_PACKAGES[@]}" lintian desktop-file-utils appstream xvfb xauth xdotool \
    x11-utils devscripts python3 sway qt6-wayland
build_dir="${QUELMIRA_PKG_BUILD_DIR:-$quelmira_root/build-pkg}"
# The package as a release is built.
use_release_environment
build_deb "$build_dir"

# The application id and the icon sizes, as the build has them.
source "$build_dir/packaging.env"

cd "$build_dir"
deb="$(ls "$build_dir"/quelmira_*.deb)"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
dpkg-deb --field "$deb" Depends Recommends

# Debian's own checks. Lintian warns when run as root and lists its remarks (I:) too; an error,
# a warning or a remark about the package fails the stage.
lintian --fail-on error,warning,info --display-info "$deb"
echo "lintian: no error, warning or remark"

# The files as the package ships them.
staging="$build_dir/deb-contents"
rm -rf "$staging"
dpkg-deb -x "$deb" "$staging"
desktop-file-validate "$staging/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$staging/usr/share/metainfo/$app_id.metainfo.xml"
for size in $icon_sizes; do
    test -s "$staging/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"
done

# Install, and on any exit remove it again unless it was there before.
was_installed=no
dpkg-query -W -f='${Status}' quelmira 2>/dev/null | grep -q 'install ok installed' && was_installed=yes
remove_package() {
    if [ "$was_installed" = no ] && dpkg-query -W quelmira >/dev/null 2>&1; then
        DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq quelmira >/dev/null
    fi
}
trap remove_package EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb"
test -x /usr/bin/quelmira
bash "$quelmira_root/scripts/ci/hardening-check.sh" /usr/bin/quelmira "$build_dir"

# Headless: the program stays up with its window on Qt's offscreen platform.
log="$build_dir/quelmira-offscreen.log"
QT_QPA_PLATFORM=offscreen /usr/bin/quelmira >"$log" 2>&1 &
pid=$!
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
    echo "quelmira ended within 2 s on the offscreen platform:" >&2
    cat "$log" >&2
    exit 1
fi
kill "$pid"
wait "$pid" 2>/dev/null || true

# On a virtual X display: the window is mapped with its title, and its class (WM_CLASS) is the one
# the desktop file names, by which X11 desktops match the window to it.
wm_class="$(sed -n 's/^StartupWMClass=//p' "$staging/usr/share/applications/$app_id.desktop")"
xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash -euo pipefail -c '
    /usr/bin/quelmira >"$1" 2>&1 &
    pid=$!
    trap "kill $pid 2>/dev/null || true" EXIT
    window="$(timeout 30 xdotool search --sync --onlyvisible --name "^Quelmira\$" | head -n 1)" || true
    if [ -z "$window" ]; then
        echo "no mapped window named Quelmira within 30 s:" >&2
        cat "$1" >&2
        exit 1
    fi
    echo "window shown: $(xdotool getwindowname "$window"), $(xdotool getwindowgeometry "$window" | grep Geometry)"
    class="$(xprop -id "$window" WM_CLASS)"
    echo "$class"
    if [ "${class##*, }" != "\"$2\"" ]; then
        echo "the window has another class than $2, which the desktop file names" >&2
        exit 1
    fi
' check "$build_dir/quelmira-xvfb.log" "$wm_class"
# On Wayland (sway, headless): the window's app_id is the desktop file's id.
bash "$quelmira_root/tests/window_qt/wayland_app_id_test.sh" /usr/bin/quelmira "$app_id"
echo "package installs, starts and shows its window on X11 and on Wayland"
