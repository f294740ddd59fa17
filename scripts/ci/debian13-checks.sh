#!/usr/bin/env bash
# What scripts/ci/debian13.sh runs in its Debian 13 root, as root, with the source tree read-only:
# 1. a configure with -DBUILD_TESTING=OFF and one with -DQUELMIRA_BUILD_TESTS=OFF, with the
#    build's packages alone installed: each succeeds and defines no test;
# 2. every test, warnings as errors (scripts/test.sh, building in /build);
# 3. the Debian 12 package installed with apt from its repository (served on loopback, added by
#    hand as a user does; recommended packages too, as users get them), the outside test driving
#    the installed program, and its Wayland app_id under sway;
# 4. the repository refused when signed by another key or its package changed, a newer version
#    arriving with apt-get upgrade, and the package removed without a trace
#    (scripts/ci/apt-repository.sh).
# usage: debian13-checks.sh REPOSITORIES URL
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../signing.sh"
source "$(dirname "${BASH_SOURCE[0]}")/apt-repository.sh"
repositories="$1" url="$2"

start=$SECONDS
need_packages "${BUILD_PACKAGES[@]}" >/tmp/build-packages.log 2>&1 || {
    tail -n 30 /tmp/build-packages.log >&2
    exit 1
}
echo "$(g++ --version | head -n 1), Qt $(dpkg-query -W -f='${Version}' qt6-base-dev)," \
    "cmake $(dpkg-query -W -f='${Version}' cmake): installed in $((SECONDS - start)) s"

# What the test folders look for beyond the build's packages: GoogleTest and Qt's private headers.
for package in libgtest-dev qt6-base-private-dev; do
    if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q ' installed$'; then
        echo "FAIL: the test-only package $package is installed already" >&2
        exit 1
    fi
done
for switch in -DBUILD_TESTING=OFF -DQUELMIRA_BUILD_TESTS=OFF; do
    dir="/tmp/configure$switch"
    if ! cmake -S "$quelmira_root" -B "$dir" "$switch" >"$dir.log" 2>&1; then
        echo "FAIL: configure with $switch and no test-only package:" >&2
        cat "$dir.log" >&2
        exit 1
    fi
    tests="$(ctest --test-dir "$dir" -N | sed -n 's/^Total Tests: //p')"
    if [ "${tests:-0}" != 0 ]; then
        echo "FAIL: a configure with $switch defines $tests tests" >&2
        exit 1
    fi
    echo "ok: configure with $switch, no test-only package installed: no test"
done

start=$SECONDS
QUELMIRA_BUILD_DIR=/build bash "$quelmira_root/scripts/test.sh"
echo "scripts/test.sh on Debian 13: $((SECONDS - start)) s"

trap stop_apt_host EXIT
start_apt_host "$repositories" "$url"
install_from_repository --all-sources
echo "installed quelmira $(installed_version) with $(dpkg-query -W -f='${Package} ${Version}' qt6-wayland)"
bash "$quelmira_root/tests/window_qt/outside_test.sh" /usr/bin/quelmira
echo "the Debian 12 package passes the outside test on Debian 13"

# On Wayland, through Qt 6.8's Wayland platform: the id of the package's desktop file.
need_packages sway >/tmp/sway-install.log 2>&1 || {
    tail -n 30 /tmp/sway-install.log >&2
    exit 1
}
desktop_file="$(dpkg -L quelmira | grep '^/usr/share/applications/.*\.desktop$')"
bash "$quelmira_root/tests/window_qt/wayland_app_id_test.sh" /usr/bin/quelmira \
    "$(basename "$desktop_file" .desktop)"

check_refusals_and_upgrade
check_remove
stop_apt_host
echo "the package's APT repository installs, upgrades and refuses what it must on Debian 13"
