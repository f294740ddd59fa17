#!/usr/bin/env bash
# Builds the release files from this checkout the way a release is built, into FOLDER (default
# release/): the Debian package, the Windows installer, the portable zip, the Windows program
# in them and the web page's folder zipped, then writes their SHA-256 to FOLDER/SHA256SUMS and
# the machine's Debian packages and their versions to FOLDER/build-tools.txt. The same commit built on Debian 12 with the same packages gives the
# same bytes, wherever and whenever it is built (see docs/releases.md). The build trees are made
# anew in build-release/: a tree built before would keep what it made with another commit's time.
# Other files in FOLDER are left alone.
#   usage: scripts/release.sh [FOLDER]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/release-build.sh"
source "$(dirname "${BASH_SOURCE[0]}")/web-build.sh"

need_packages "${DEB_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${WEB_PACKAGES[@]}" git
out="$(realpath -m "${1:-$quelmira_root/release}")"
use_release_environment
trees="$quelmira_root/build-release"
rm -rf "$trees"
build_deb "$trees/linux"
build_windows_packages "$trees/windows"
build_web_page "$trees/web" -DQUELMIRA_BUILD_TESTS=OFF

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$trees/windows/CMakeCache.txt")"
deb="$(basename "$(ls "$trees"/linux/quelmira_*.deb)")"
setup="quelmira-$version-win64-setup.exe"
portable="quelmira-$version-win64-portable.zip"
web="quelmira-$version-web.zip"
mkdir -p "$out"
cp "$trees/linux/$deb" "$trees/windows/$setup" "$trees/windows/$portable" "$out/"
# The program as both Windows packages hold it.
unzip -p "$out/$portable" "quelmira-$version-win64-portable/quelmira.exe" >"$out/quelmira.exe"
if ! cmp "$out/quelmira.exe" \
    "$trees/windows/_CPack_Packages/win64/NSIS/quelmira-$version-win64-setup/quelmira.exe"; then
    echo "quelmira: the installer and the zip hold different quelmira.exe files" >&2
    exit 1
fi

zip_web_page "$trees/web/page" "$out/$web" "quelmira-$version-web"

(cd "$out" && sha256sum "$deb" "$setup" "$portable" quelmira.exe "$web" >SHA256SUMS)
dpkg-query -W -f='${binary:Package} ${Version}\n' | LC_ALL=C sort >"$out/build-tools.txt"
echo "release files of $(git_of_sources describe --always --dirty 2>/dev/null ||
    echo "version $version") in $out:"
cat "$out/SHA256SUMS"
