#!/usr/bin/env bash
# Builds the release files from this checkout the way a release is built, into FOLDER (default
# release/): the Debian package, the Windows installer, the portable zip, the Windows program
# in them and the web page's folder zipped, then writes their SHA-256 to FOLDER/SHA256SUMS and
# the machine's Debian packages and their versions to FOLDER/build-tools.txt. The same commit
# built on Debian 12 with the same packages gives the same bytes, wherever and whenever it is
# built (see docs/releases.md). The build trees are made anew in build-release/: a tree built
# before would keep what it made with another commit's time.
#
# Signed with the maker's keys where the environment names them (scripts/signing.sh):
# - QUELMIRA_AUTHENTICODE_CERT and QUELMIRA_AUTHENTICODE_KEY: the Windows program, in both
#   packages, the installer and the uninstaller it writes, with Authenticode, signed at
#   SOURCE_DATE_EPOCH, so that the same key gives the same bytes;
# - QUELMIRA_OPENPGP_KEY: SHA256SUMS, in SHA256SUMS.asc, with the public key beside it in
#   quelmira-release-key.asc;
# - with QUELMIRA_APT_URL too: an APT repository in FOLDER/apt, for a static host to serve at that
#   address, whose InRelease is signed with the same key, and a Debian package that installs
#   the key and a sources entry for it, so that apt upgrade keeps it current.
# Without keys the files are built unsigned. Other files in FOLDER are left alone.
#   usage: scripts/release.sh [FOLDER]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/release-build.sh"
source "$(dirname "${BASH_SOURCE[0]}")/web-build.sh"
source "$(dirname "${BASH_SOURCE[0]}")/signing.sh"

read_release_keys
signing=()
if [ "$sign_windows" = yes ] || [ "$sign_openpgp" = yes ]; then
    signing=("${SIGNING_PACKAGES[@]}")
fi
need_packages "${DEB_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${WEB_PACKAGES[@]}" git "${signing[@]}"
out="$(realpath -m "${1:-$quelmira_root/release}")"
use_release_environment
trees="$quelmira_root/build-release"
rm -rf "$trees"
mkdir -p "$trees"

deb_options=()
if [ "$sign_openpgp" = yes ]; then
    trap stop_openpgp_signing EXIT
    start_openpgp_signing "$QUELMIRA_OPENPGP_KEY"
    if [ -n "$apt_url" ]; then
        export_openpgp_public_key "$trees/$APT_KEYRING_NAME"
        deb_options=(-DQUELMIRA_APT_KEYRING="$trees/$APT_KEYRING_NAME" -DQUELMIRA_APT_URL="$apt_url")
    fi
fi
build_deb "$trees/linux" "${deb_options[@]}"
build_windows_packages "$trees/windows"
build_web_page "$trees/web" -DQUELMIRA_BUILD_TESTS=OFF

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$trees/windows/CMakeCache.txt")"
deb="$(basename "$(ls "$trees"/linux/quelmira_*.deb)")"
setup="quelmira-$version-win64-setup.exe"
portable="quelmira-$version-win64-portable.zip"
web="quelmira-$version-web.zip"
mkdir -p "$out"
# What a signed run before may have left, which would not belong to these files.
rm -rf "$out/SHA256SUMS.asc" "$out/$RELEASE_KEY_NAME" "$out/apt"
cp "$trees/linux/$deb" "$trees/windows/$setup" "$trees/windows/$portable" "$out/"
# The program as both Windows packages hold it.
unzip -p "$out/$portable" "quelmira-$version-win64-portable/quelmira.exe" >"$out/quelmira.exe"
if ! cmp "$out/quelmira.exe" \
    "$trees/windows/_CPack_Packages/win64/NSIS/quelmira-$version-win64-setup/quelmira.exe"; then
    echo "quelmira: the installer and the zip hold different quelmira.exe files" >&2
    exit 1
fi

# Signed, as CPack was asked to: each has a signature to take out.
if [ "$sign_windows" = yes ]; then
    for file in "$out/quelmira.exe" "$out/$setup"; do
        if ! osslsigncode extract-signature -in "$file" -out "$trees/signature.der" >/dev/null 2>&1; then
            echo "quelmira: $(basename "$file") is not signed" >&2
            exit 1
        fi
        rm -f "$trees/signature.der"
    done
fi

zip_web_page "$trees/web/page" "$out/$web" "quelmira-$version-web"

(cd "$out" && sha256sum "$deb" "$setup" "$portable" quelmira.exe "$web" >SHA256SUMS)
dpkg-query -W -f='${binary:Package} ${Version}\n' | LC_ALL=C sort >"$out/build-tools.txt"
if [ "$sign_openpgp" = yes ]; then
    openpgp_detach_sign "$out/SHA256SUMS"
    export_openpgp_public_key --armor "$out/$RELEASE_KEY_NAME"
    if [ -n "$apt_url" ]; then
        write_apt_repository "$out/apt" "$trees/$APT_KEYRING_NAME" \
            "$trees/linux/$APT_SOURCES_NAME" "$out/$deb"
    fi
fi

echo "release files of $(git_of_sources describe --always --dirty 2>/dev/null ||
    echo "version $version") in $out:"
cat "$out/SHA256SUMS"
if [ "$sign_windows" = yes ]; then
    echo "Windows files signed with Authenticode by" \
        "$(openssl x509 -in "$QUELMIRA_AUTHENTICODE_CERT" -noout -subject -nameopt oneline |
            sed 's/^subject=//')"
else
    echo "Windows files NOT signed: QUELMIRA_AUTHENTICODE_CERT and QUELMIRA_AUTHENTICODE_KEY are not set"
fi
if [ "$sign_openpgp" = yes ]; then
    echo "SHA256SUMS signed in SHA256SUMS.asc by the OpenPGP key $openpgp_fingerprint" \
        "(public key: $RELEASE_KEY_NAME)"
    if [ -n "$apt_url" ]; then
        echo "APT repository for $apt_url in $out/apt: publish the folder there; the package adds it"
    else
        echo "no APT repository, and the package adds none: QUELMIRA_APT_URL is not set"
    fi
else
    echo "SHA256SUMS NOT signed and no APT repository: QUELMIRA_OPENPGP_KEY is not set"
fi
