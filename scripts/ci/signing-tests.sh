# For the CI stages that sign a release as its maker would and check it: throwaway keys, made anew
# in each run and never kept, and a tamperer. Source it after lib.sh.

THROWAWAY_KEY_PACKAGES=(openssl gnupg)

# Makes in DIR a test certificate authority (test-ca.pem) and an Authenticode code-signing
# certificate it issued (authenticode-chain.pem, the certificate then the CA's, and its key
# authenticode.key), both valid from 2000 to 2099, so that a signing time of SOURCE_DATE_EPOCH,
# when the sources were committed, lies within them; then exports QUELMIRA_AUTHENTICODE_CERT and
# QUELMIRA_AUTHENTICODE_KEY naming them. usage: make_throwaway_authenticode_keys DIR
make_throwaway_authenticode_keys() {
    local dir="$1" ca="$1/ca"
    mkdir -p "$ca"
    : >"$ca/index.txt"
    echo 01 >"$ca/serial"
    cat >"$ca/ca.cnf" <<EOF
[ca]
default_ca = test_ca
[test_ca]
database = $ca/index.txt
new_certs_dir = $ca
serial = $ca/serial
default_md = sha256
policy = any
unique_subject = no
[any]
organizationName = supplied
commonName = supplied
[ca_ext]
basicConstraints = critical, CA:true
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[signing_ext]
basicConstraints = critical, CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = codeSigning
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
EOF
    openssl req -new -newkey rsa:3072 -nodes -keyout "$ca/ca.key" \
        -subj "/O=Quelmira CI/CN=Quelmira throwaway test CA" -out "$ca/ca.csr" 2>/dev/null
    issue_throwaway_certificate "$ca" "$ca/ca.csr" "$ca/ca.key" ca_ext -selfsign -out "$dir/test-ca.pem"
    openssl req -new -newkey rsa:3072 -nodes -keyout "$dir/authenticode.key" \
        -subj "/O=The Quelmira developers/CN=The Quelmira developers" -out "$ca/signing.csr" 2>/dev/null
    issue_throwaway_certificate "$ca" "$ca/signing.csr" "$ca/ca.key" signing_ext \
        -cert "$dir/test-ca.pem" -out "$ca/signing.pem"
    cat "$ca/signing.pem" "$dir/test-ca.pem" >"$dir/authenticode-chain.pem"
    export QUELMIRA_AUTHENTICODE_CERT="$dir/authenticode-chain.pem"
    export QUELMIRA_AUTHENTICODE_KEY="$dir/authenticode.key"
}

# Issues a certificate for the request CSR with the key KEY and the extensions EXTENSIONS of the
# test CA in CA_DIR. usage: issue_throwaway_certificate CA_DIR CSR KEY EXTENSIONS [openssl ca options]
issue_throwaway_certificate() {
    openssl ca -batch -config "$1/ca.cnf" -in "$2" -keyfile "$3" -extensions "$4" \
        -startdate 20000101000000Z -enddate 20991231235959Z -notext "${@:5}" 2>"$1/ca.log" || {
        cat "$1/ca.log" >&2
        return 1
    }
}

# Makes in DIR two OpenPGP keys without a passphrase, armored: openpgp-key.asc, the maker's,
# and other-openpgp-key.asc, another that signs nothing of the release; then exports
# QUELMIRA_OPENPGP_KEY naming the first. usage: make_throwaway_openpgp_keys DIR
make_throwaway_openpgp_keys() {
    local dir="$1" name home
    mkdir -p "$dir"
    for name in openpgp-key other-openpgp-key; do
        home="$(mktemp -d "${TMPDIR:-/tmp}/quelmira-gnupg.XXXXXX")"
        gpg --homedir "$home" --batch --quiet --passphrase "" \
            --quick-generate-key "Quelmira throwaway $name <$name@quelmira.test>" ed25519 sign never \
            2>/dev/null
        (umask 077 && gpg --homedir "$home" --batch --quiet --armor --export-secret-keys >"$dir/$name.asc")
        gpgconf --homedir "$home" --kill all 2>/dev/null || true
        rm -rf "$home"
    done
    export QUELMIRA_OPENPGP_KEY="$dir/openpgp-key.asc"
}

# Flips the lowest bit of the byte in the middle of FILE. usage: change_one_byte FILE
change_one_byte() {
    local size offset value
    size="$(stat -c %s "$1")"
    offset=$((size / 2))
    value="$(od -An -tu1 -j "$offset" -N 1 "$1" | tr -d ' ')"
    # shellcheck disable=SC2059 # the format is the byte, made here
    printf "$(printf '\\%03o' $((value ^ 1)))" |
        dd of="$1" bs=1 seek="$offset" count=1 conv=notrunc status=none
}
