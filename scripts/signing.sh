# How a release is signed, shared by scripts/release.sh and the CI stages that check it. Source
# it after lib.sh. The maker's keys come from the environment, never from the repository:
#   QUELMIRA_AUTHENTICODE_CERT  PEM certificate chain for Authenticode (the signer's first)
#   QUELMIRA_AUTHENTICODE_KEY   its PEM private key, not encrypted
#   QUELMIRA_OPENPGP_KEY        an armored OpenPGP secret key file, without a passphrase
#   QUELMIRA_APT_URL            where the release's apt folder is served (http or https)
# The Windows files are signed by CPack itself (cmake/AuthenticodeSign.cmake), which reads the
# first two; the rest is done here with gpg and apt-ftparchive.

# What signing needs: osslsigncode, gpg, apt-ftparchive, and openssl to name the certificate.
SIGNING_PACKAGES=(osslsigncode gnupg apt-utils openssl)

# The file names the key has in the Debian package and in the release's apt folder.
APT_KEYRING_NAME=quelmira-archive-keyring.gpg
APT_SOURCES_NAME=quelmira.sources
# The armored public key beside SHA256SUMS, for gpg --verify.
RELEASE_KEY_NAME=quelmira-release-key.asc

# Checks the keys the environment names, and sets what is signed: sign_windows and sign_openpgp
# (yes or no), and apt_url (empty for no APT repository: it needs the OpenPGP key and an address).
read_release_keys() {
    local cert="${QUELMIRA_AUTHENTICODE_CERT:-}" key="${QUELMIRA_AUTHENTICODE_KEY:-}" file
    sign_windows=no sign_openpgp=no apt_url=""
    if [ -n "$cert" ] || [ -n "$key" ]; then
        if [ -z "$cert" ] || [ -z "$key" ]; then
            echo "quelmira: QUELMIRA_AUTHENTICODE_CERT and QUELMIRA_AUTHENTICODE_KEY go together:" \
                "set both to sign the Windows files, or neither" >&2
            return 1
        fi
        sign_windows=yes
    fi
    if [ -n "${QUELMIRA_OPENPGP_KEY:-}" ]; then
        sign_openpgp=yes
        apt_url="${QUELMIRA_APT_URL:-}"
        if [ -n "$apt_url" ] && ! [[ "$apt_url" =~ ^https?://[^/]+ ]]; then
            echo "quelmira: QUELMIRA_APT_URL must be an http or https address, not '$apt_url'" >&2
            return 1
        fi
    fi
    for file in "$cert" "$key" "${QUELMIRA_OPENPGP_KEY:-}"; do
        if [ -n "$file" ] && [ ! -r "$file" ]; then
            echo "quelmira: no such file: $file" >&2
            return 1
        fi
    done
}

# Imports the armored secret key FILE into a keyring of its own (a new GNUPGHOME), so that the
# user's own is never read or changed, and sets openpgp_fingerprint. End it with
# stop_openpgp_signing. usage: start_openpgp_signing FILE
openpgp_home=""
openpgp_fingerprint=""
start_openpgp_signing() {
    local secret_keys
    # A short path: gpg-agent's socket lives in it.
    openpgp_home="$(mktemp -d "${TMPDIR:-/tmp}/quelmira-gnupg.XXXXXX")"
    if ! gpg_in_home --import "$1" 2>"$openpgp_home/import.log"; then
        cat "$openpgp_home/import.log" >&2
        echo "quelmira: gpg could not import $1" >&2
        return 1
    fi
    secret_keys="$(gpg_in_home --list-secret-keys --with-colons | awk -F: '$1 == "sec"' | wc -l)"
    if [ "$secret_keys" != 1 ]; then
        echo "quelmira: $1 holds $secret_keys secret keys, not one" >&2
        return 1
    fi
    openpgp_fingerprint="$(gpg_in_home --list-secret-keys --with-colons |
        awk -F: '$1 == "fpr" { print $10; exit }')"
}

stop_openpgp_signing() {
    if [ -n "$openpgp_home" ]; then
        gpgconf --homedir "$openpgp_home" --kill all 2>/dev/null || true
        rm -rf "$openpgp_home"
        openpgp_home=""
    fi
}

# gpg on the keyring of start_openpgp_signing, asking nothing.
gpg_in_home() {
    gpg --homedir "$openpgp_home" --batch --no-tty --quiet --pinentry-mode loopback \
        --passphrase "" "$@"
}

# Writes the public key, as apt wants it (binary, nothing but the key and its own signatures),
# to FILE; with --armor, armored. usage: export_openpgp_public_key [--armor] FILE
export_openpgp_public_key() {
    local armor=()
    if [ "$1" = --armor ]; then
        armor=(--armor)
        shift
    fi
    gpg_in_home "${armor[@]}" --export-options export-minimal --export "$openpgp_fingerprint" >"$1"
}

# Signs FILE, writing its detached armored signature to FILE.asc. SHA-512, whatever the key
# prefers: apt and gpg refuse SHA-1. usage: openpgp_detach_sign FILE
openpgp_detach_sign() {
    gpg_in_home --yes --digest-algo SHA512 --local-user "$openpgp_fingerprint" --armor \
        --detach-sign --output "$1.asc" "$1"
}

# Writes a flat APT repository in the folder DIR (made anew) holding the packages DEB...: the
# packages, Packages, Release (dated SOURCE_DATE_EPOCH, when the sources were committed) and
# InRelease, Release signed inline with the key of start_openpgp_signing, then the public key and
# the sources entry (KEYRING and SOURCES, as the package installs them) for adding the repository
# by hand. usage: write_apt_repository DIR KEYRING SOURCES DEB...
write_apt_repository() {
    local dir="$1" keyring="$2" sources="$3" date
    shift 3
    rm -rf "$dir"
    mkdir -p "$dir"
    cp "$@" "$dir/"
    date="$(LC_ALL=C date -u -R -d "@$SOURCE_DATE_EPOCH")"
    (
        cd "$dir"
        apt-ftparchive packages . >Packages
        apt-ftparchive -o APT::FTPArchive::Release::Origin=Quelmira \
            -o APT::FTPArchive::Release::Label=Quelmira \
            -o "APT::FTPArchive::Release::Date=$date" release . >Release.new
        mv Release.new Release
    )
    sign_apt_release "$dir"
    cp "$keyring" "$dir/$APT_KEYRING_NAME"
    cp "$sources" "$dir/$APT_SOURCES_NAME"
}

# Signs DIR/Release inline as DIR/InRelease. usage: sign_apt_release DIR
sign_apt_release() {
    gpg_in_home --yes --digest-algo SHA512 --local-user "$openpgp_fingerprint" \
        --clearsign --output "$1/InRelease" "$1/Release"
}
