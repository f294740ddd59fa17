#!/usr/bin/env bash
# The release signed as its maker signs it, with keys made for this run (a test CA and its
# code-signing certificate, an OpenPGP key), and checked as users and apt meet it:
# 1. scripts/release.sh with the keys in the environment;
# 2. Authenticode: the program, the installer and the uninstaller it writes verify against the
#    test CA (osslsigncode verify); a file changed by one byte after signing does not;
# 3. the same packages made again without keys: the program without its signature (osslsigncode
#    remove-signature) is the unsigned program byte for byte, and the installer (as 7-Zip unpacks
#    it) and the zip hold the same files as the unsigned ones; made again with the keys, the same
#    bytes as the release's;
# 4. OpenPGP: gpg --verify SHA256SUMS.asc holds with the release's public key, and fails for a
#    SHA256SUMS changed by one byte; sha256sum -c passes;
# 5. the Debian package: lintian-clean, the unsigned package's files plus the key, the sources
#    entry and its link;
# 6. the APT repository on this machine (scripts/ci/apt-repository.sh): installed through apt from
#    the repository served on loopback, a newer version arriving with apt-get upgrade, an
#    InRelease signed by another key and a package changed after the repository was written
#    refused, nothing left after apt-get remove.
# Works in build-signing/ (and build-release/, which scripts/release.sh makes).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../release-build.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../signing.sh"
source "$(dirname "${BASH_SOURCE[0]}")/signing-tests.sh"
source "$(dirname "${BASH_SOURCE[0]}")/apt-repository.sh"

need_packages "${DEB_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${SIGNING_PACKAGES[@]}" \
    "${THROWAWAY_KEY_PACKAGES[@]}" 7zip lintian python3
work="$quelmira_root/build-signing"
trees="$quelmira_root/build-release"
rm -rf "$work"
mkdir -p "$work"
trap 'stop_apt_host; stop_openpgp_signing; rm -rf "$work/keys" "$work/gnupg"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# As scripts/release.sh sets it: the packages made again below, and the repositories' dates.
use_release_environment
start=$SECONDS
make_throwaway_authenticode_keys "$work/keys"
make_throwaway_openpgp_keys "$work/keys"
export QUELMIRA_APT_URL=http://quelmira.test/apt
echo "throwaway keys made in $((SECONDS - start)) s"

# 1. The release, signed.
start=$SECONDS
release="$work/release"
bash "$quelmira_root/scripts/release.sh" "$release" >"$work/release.log" 2>&1 || {
    tail -n 40 "$work/release.log" >&2
    fail "scripts/release.sh with keys (the end of $work/release.log above)"
}
echo "scripts/release.sh with keys: $((SECONDS - start)) s; it said:"
sed -n '/^release files of/,$p' "$work/release.log" | sed 's/^/    /'
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$trees/windows/CMakeCache.txt")"
deb="quelmira_${version}_amd64.deb"
setup="quelmira-$version-win64-setup.exe"
portable="quelmira-$version-win64-portable.zip"
folder="quelmira-$version-win64-portable"
echo "release files:"
(cd "$release" && find . -type f -printf '%P %s\n' | LC_ALL=C sort | sed 's/^/    /;s/$/ bytes/')

# 2. Authenticode.
verify() {
    osslsigncode verify -CAfile "$work/keys/test-ca.pem" -in "$1"
}
signed="$work/signed"
mkdir -p "$signed"
7zz x -o"$signed/setup" "$release/$setup" >/dev/null
unzip -q "$release/$portable" -d "$signed/zip"
echo "\$ osslsigncode verify -CAfile test-ca.pem -in quelmira.exe"
verify "$release/quelmira.exe" | sed 's/^/    /'
for file in "$release/$setup" "$signed/setup/Uninstall.exe" "$signed/setup/quelmira.exe" \
    "$signed/zip/$folder/quelmira.exe"; do
    verify "$file" >"$work/verify.log" 2>&1 || {
        cat "$work/verify.log" >&2
        fail "${file#"$work/"} does not verify"
    }
    echo "ok: ${file#"$work/"} verifies against the test CA"
done
for file in "$release/quelmira.exe" "$release/$setup"; do
    cp "$file" "$work/changed.exe"
    change_one_byte "$work/changed.exe"
    if verify "$work/changed.exe" >"$work/verify.log" 2>&1; then
        fail "$(basename "$file") verifies with a byte changed after signing"
    fi
    echo "ok: $(basename "$file") changed by one byte fails to verify:" \
        "$(grep -m 1 -i 'mismatch\|failed' "$work/verify.log")"
done

# 3. The Windows packages without keys, and again with them, from the same build.
start=$SECONDS
(
    unset QUELMIRA_AUTHENTICODE_CERT QUELMIRA_AUTHENTICODE_KEY
    cd "$trees/windows" && cpack -B "$work/unsigned-windows" >/dev/null
)
(cd "$trees/windows" && cpack -B "$work/signed-again" >/dev/null)
echo "the Windows packages made again without keys and with them: $((SECONDS - start)) s"
for file in "$setup" "$portable"; do
    cmp "$release/$file" "$work/signed-again/$file" ||
        fail "$file signed again with the same key differs"
done
echo "ok: signed again with the same key, the installer and the zip are the same bytes"
unsigned="$work/unsigned"
mkdir -p "$unsigned"
7zz x -o"$unsigned/setup" "$work/unsigned-windows/$setup" >/dev/null
unzip -q "$work/unsigned-windows/$portable" -d "$unsigned/zip"
osslsigncode remove-signature -in "$release/quelmira.exe" -out "$work/without-signature.exe" >/dev/null
cmp "$work/without-signature.exe" "$unsigned/zip/$folder/quelmira.exe" ||
    fail "quelmira.exe without its signature is not the unsigned program"
echo "ok: quelmira.exe without its signature is the unsigned build's, byte for byte" \
    "(SHA-256 $(sha256sum <"$work/without-signature.exe" | cut -c1-16)...)"
# The same files in each package, the program compared without its signature. The uninstaller
# is NSIS's, not the build's: signed, it is made another way (!uninstfinalize).
compare_package() {
    local name="$1" a="$2" b="$3" file
    [ "$(cd "$a" && find . -type f | LC_ALL=C sort)" = "$(cd "$b" && find . -type f | LC_ALL=C sort)" ] ||
        fail "$name: the signed and the unsigned hold other files: $(diff <(cd "$a" && find . -type f | sort) <(cd "$b" && find . -type f | sort))"
    while read -r file; do
        case "$file" in
        */Uninstall.exe) continue ;;
        *.exe)
            rm -f "$work/compare.exe"
            osslsigncode remove-signature -in "$a/$file" -out "$work/compare.exe" >/dev/null
            cmp -s "$work/compare.exe" "$b/$file" || fail "$name: $file without its signature differs"
            ;;
        *) cmp -s "$a/$file" "$b/$file" || fail "$name: $file differs" ;;
        esac
    done < <(cd "$a" && find . -type f | LC_ALL=C sort)
    echo "ok: $name holds the unsigned build's files: $(cd "$a" && find . -type f | sed 's|^\./||' |
        LC_ALL=C sort | paste -sd' ')"
}
compare_package "$setup" "$signed/setup" "$unsigned/setup"
compare_package "$portable" "$signed/zip" "$unsigned/zip"

# 4. OpenPGP and the checksums, as a user checks them.
export GNUPGHOME="$work/gnupg"
mkdir -m 700 "$GNUPGHOME"
gpg --batch --quiet --import "$release/$RELEASE_KEY_NAME"
echo "\$ gpg --verify SHA256SUMS.asc SHA256SUMS"
(cd "$release" && gpg --batch --verify SHA256SUMS.asc SHA256SUMS) >"$work/gpg.log" 2>&1 || {
    cat "$work/gpg.log" >&2
    fail "gpg --verify SHA256SUMS.asc"
}
sed 's/^/    /' "$work/gpg.log"
cp "$release/SHA256SUMS" "$work/SHA256SUMS"
change_one_byte "$work/SHA256SUMS"
if gpg --batch --verify "$release/SHA256SUMS.asc" "$work/SHA256SUMS" >"$work/gpg.log" 2>&1; then
    fail "gpg --verify holds for a SHA256SUMS changed by one byte"
fi
echo "ok: gpg --verify fails for SHA256SUMS changed by one byte: $(grep -m 1 BAD "$work/gpg.log")"
echo "\$ sha256sum -c SHA256SUMS"
(cd "$release" && sha256sum -c SHA256SUMS) | sed 's/^/    /'
gpgconf --kill all 2>/dev/null || true
unset GNUPGHOME

# 5. The Debian package: lintian, and the files. Then, from the same tree, the newer version for
# the repository checks (the same build labelled with a higher version: what apt checks does not
# depend on the program's bytes) and the package without keys.
lintian --fail-on error,warning,info --display-info "$release/$deb" >"$work/lintian.log" 2>&1 || {
    cat "$work/lintian.log" >&2
    fail "lintian on the signed $deb"
}
echo "ok: lintian: no error, warning or remark about the signed package"
newer="$(awk -F. -v OFS=. '{ $NF = $NF + 1; print }' <<<"$version")"
(cd "$trees/linux" && cpack -G DEB -D CPACK_PACKAGE_VERSION="$newer" -B "$work/newer" >/dev/null 2>&1)
build_deb "$trees/linux" >"$work/unsigned-deb.log" 2>&1
dpkg-deb -x "$release/$deb" "$signed/deb"
dpkg-deb -x "$trees/linux/$deb" "$unsigned/deb"
added="$(diff -r --no-dereference "$signed/deb" "$unsigned/deb" | sed "s|$work/||g")" || true
expected="Only in signed/deb: etc
Only in signed/deb/usr/share: keyrings
Only in signed/deb/usr/share: lintian
Only in signed/deb/usr/share: quelmira"
[ "$added" = "$expected" ] || fail "the signed package differs from the unsigned one otherwise: $added"
echo "ok: the signed package holds the unsigned one's files, plus: $(cd "$signed/deb" &&
    find etc usr/share/keyrings usr/share/lintian usr/share/quelmira \( -type f -o -type l \) | paste -sd' ')"

# 6. The APT repository on this machine.
start_openpgp_signing "$QUELMIRA_OPENPGP_KEY"
make_apt_test_repositories "$work/apt-repositories" "$release/apt" \
    "$work/newer/quelmira_${newer}_amd64.deb" "$work/keys/other-openpgp-key.asc"
start_apt_host "$work/apt-repositories" "$QUELMIRA_APT_URL"
install_from_repository
check_refusals_and_upgrade
check_remove
stop_apt_host
echo "the signed release verifies, and its APT repository installs and upgrades on Debian 12"
