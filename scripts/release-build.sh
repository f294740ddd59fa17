# How the release files are built, shared by scripts/release.sh and the package stages, so that
# the files they check are the files a release publishes. Source it after lib.sh.

# What building the .deb and the Windows packages needs.
DEB_PACKAGES=("${BUILD_PACKAGES[@]}" dpkg-dev file)
WINDOWS_PACKAGES=(cmake make g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 nsis zip unzip)

# git on the checkout, which may belong to another user than the one running this (root in a
# container, say): git then refuses it unless told that it is trusted.
git_of_sources() {
    git -c safe.directory="$(realpath "$quelmira_root")" -C "$quelmira_root" "$@"
}

# Fixes what of the machine could reach the release files:
# - SOURCE_DATE_EPOCH, the time of the last commit unless set already: the time of every file
#   in the packages, and of the icons in the Qt program's resources;
# - the umask: the folders CPack stages, and the members of the .deb, take their modes from it;
# - the time zone: a zip stores local times.
# The build path, the clock, the locale and the host name reach no file.
use_release_environment() {
    if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
        SOURCE_DATE_EPOCH="$(git_of_sources log -1 --format=%ct 2>/dev/null)" || {
            echo "quelmira: $quelmira_root is no git checkout; set SOURCE_DATE_EPOCH to the" \
                "release's time (seconds since 1970) and run this again" >&2
            exit 1
        }
    fi
    export SOURCE_DATE_EPOCH
    umask 022
    export TZ=UTC
}

# Builds the Debian package in DIR (a Release build of the Qt program): DIR/quelmira_*.deb.
# Further cmake options may follow: the APT repository's key and address. Without them the
# package adds no repository, also in a tree that was configured with them before.
# usage: build_deb DIR [cmake options...]
build_deb() {
    local dir="$1"
    shift
    build_tree "$dir" -DCMAKE_BUILD_TYPE=Release -DQUELMIRA_BUILD_TESTS=OFF -DQUELMIRA_APT_KEYRING= "$@"
    rm -f "$dir"/quelmira_*.deb
    (cd "$dir" && cpack -G DEB >/dev/null)
}

# Builds the Windows installer and the portable zip in DIR (a mingw-w64 Release build of the
# native program): DIR/quelmira-VERSION-win64-setup.exe and -portable.zip. CPack signs the
# program, the installer and its uninstaller where the environment names a certificate and key
# (QUELMIRA_AUTHENTICODE_CERT and _KEY: cmake/AuthenticodeSign.cmake).
# usage: build_windows_packages DIR
build_windows_packages() {
    build_tree "$1" -DCMAKE_TOOLCHAIN_FILE="$quelmira_root/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DQUELMIRA_BUILD_TESTS=OFF
    rm -f "$1"/quelmira-*-win64-setup.exe "$1"/quelmira-*-win64-portable.zip
    (cd "$1" && cpack >/dev/null)
}
