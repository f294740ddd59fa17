# Shared by the project's scripts: package lists and the installer. Source it, don't run it.

# What building and running the program needs.
BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev fonts-ipafont-gothic)
# What the test suite needs on top (the GTK theme plugin lets the window tests try that theme; it
# opens an X display, which xvfb-run provides; Qt's private headers let a test switch Qt's
# accessibility on as a screen reader does).
TEST_PACKAGES=(libgtest-dev qt6-gtk-platformtheme xvfb xauth qt6-base-private-dev)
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
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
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
