# The release's APT repository as apt meets it, on the system this runs on (as root): shared by
# the release signing stage (Debian 12, the CI machine) and the Debian 13 root. Source it after
# lib.sh, scripts/signing.sh and signing-tests.sh. The repositories are made beforehand on the CI
# machine, which has the keys (make_apt_test_repositories), in one folder:
#   published/    the repository as the release writes it, with the package of this version
#   other-key/    with a newer package too, its InRelease signed by another key
#   changed-deb/  with a newer package too, changed by one byte after the repository was written
#   newer/        with a newer package too (the same build labelled with a higher version)
# and served in turn by a static host on loopback (apt-host.py), which apt reaches as a proxy for
# the repository's host name, so that the package's sources entry names the address it was built
# with, whatever port the host gets.
#
# In order: start_apt_host, install_from_repository, then whatever the caller checks of the
# installed package, then check_refusals_and_upgrade, check_remove, stop_apt_host.

# Writes the test repositories into OUT (see above) from the release's repository PUBLISHED
# and the newer package NEWER_DEB, with the signing key of start_openpgp_signing (which it ends)
# and the armored secret key OTHER_KEY. usage: make_apt_test_repositories OUT PUBLISHED NEWER_DEB OTHER_KEY
make_apt_test_repositories() {
    local out="$1" published="$2" newer_deb="$3" other_key="$4"
    rm -rf "$out"
    mkdir -p "$out"
    cp -r "$published" "$out/published"
    write_apt_repository "$out/newer" "$published/$APT_KEYRING_NAME" \
        "$published/$APT_SOURCES_NAME" "$published"/*.deb "$newer_deb"
    stop_openpgp_signing
    cp -r "$out/newer" "$out/changed-deb"
    change_one_byte "$out/changed-deb/$(basename "$newer_deb")"
    cp -r "$out/newer" "$out/other-key"
    start_openpgp_signing "$other_key"
    sign_apt_release "$out/other-key"
    stop_openpgp_signing
}

apt_host_pid=""
apt_work=""
# Starts the static host for the repositories in the folder REPOSITORIES, which the package names
# by URL, serving published/; writes apt's settings for it to a file of its own, which APT_CONFIG
# names for every apt command of this shell from then on. Fails, saying so, when the system has
# quelmira installed: the checks install and remove it.
# usage: start_apt_host REPOSITORIES URL
start_apt_host() {
    apt_repositories="$1"
    apt_url="${2%/}"
    if dpkg-query -W -f='${Status}' quelmira 2>/dev/null | grep -q ' installed$'; then
        echo "FAIL: quelmira is installed; these checks install it from the repository and remove it" >&2
        return 1
    fi
    if [[ "$apt_url" != http://* ]]; then
        echo "FAIL: the checks serve the repository over plain http, not at $apt_url" >&2
        return 1
    fi
    apt_work="$(mktemp -d)"
    mkdir -p "$(dirname "$apt_work/site$(apt_url_path)")" "$apt_work/no-parts"
    serve_apt_repository published
    python3 "$quelmira_root/scripts/ci/apt-host.py" "$apt_work/site" "$apt_work/port" \
        2>"$apt_work/host.log" &
    apt_host_pid=$!
    local _
    for _ in $(seq 100); do
        [ -s "$apt_work/port" ] && break
        kill -0 "$apt_host_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$apt_work/port" ]; then
        echo "FAIL: the static host did not start:" >&2
        cat "$apt_work/host.log" >&2
        return 1
    fi
    local host="${apt_url#http://}"
    host="${host%%/*}"
    host="${host%%:*}"
    # dpkg's progress in lines, not redrawn.
    cat >"$apt_work/apt.conf" <<EOF
Acquire::http::Proxy::$host "http://127.0.0.1:$(cat "$apt_work/port")/";
Dpkg::Use-Pty "false";
EOF
    export APT_CONFIG="$apt_work/apt.conf" DEBIAN_FRONTEND=noninteractive
    echo "the repository $apt_url served on 127.0.0.1:$(cat "$apt_work/port")"
}

# The path of the repository's address, served from the host's folder.
apt_url_path() {
    local rest="${apt_url#http://}"
    if [[ "$rest" == */* ]]; then
        echo "/${rest#*/}"
    fi
}

# Serves the repository NAME from now on. usage: serve_apt_repository NAME
serve_apt_repository() {
    ln -sfn "$apt_repositories/$1" "$apt_work/site$(apt_url_path)"
}

# apt-get with the repository's entry as its only source and the package lists of the others kept,
# so that nothing but quelmira is updated, installed or upgraded on the machine.
apt_get_this_source() {
    apt-get -o Dir::Etc::SourceList=/etc/apt/sources.list.d/$APT_SOURCES_NAME \
        -o Dir::Etc::SourceParts="$apt_work/no-parts" -o APT::Get::List-Cleanup=false "$@"
}

installed_version() {
    dpkg-query -W -f='${Status} ${Version}' quelmira 2>/dev/null | sed -n 's/^install ok installed //p'
}

candidate_version() {
    apt-cache policy quelmira | sed -n 's/^ *Candidate: //p'
}

# Runs an apt command that must succeed, its output shown and kept in $apt_output.
# usage: apt_shown COMMAND...
apt_shown() {
    local status=0
    apt_output="$("$@" 2>&1)" || status=$?
    sed 's/^/    /' <<<"$apt_output"
    if [ "$status" != 0 ]; then
        echo "FAIL: '$*' ended with $status" >&2
        return 1
    fi
}

# Adds the repository as a user does by hand (the key and the sources entry of the release's apt
# folder), and installs the package from it. With --all-sources, apt uses every source of the
# system, as a user's does (the package's recommended packages come from the distribution);
# otherwise the repository's own alone. usage: install_from_repository [--all-sources]
install_from_repository() {
    local apt=(apt_get_this_source) sources=" (the repository's entry as the only source)" file
    if [ "${1:-}" = --all-sources ]; then
        apt=(apt-get)
        sources=""
    fi
    cp "$apt_repositories/published/$APT_KEYRING_NAME" /usr/share/keyrings/
    cp "$apt_repositories/published/$APT_SOURCES_NAME" /etc/apt/sources.list.d/
    echo "\$ apt-get update$sources"
    apt_shown "${apt[@]}" update --error-on=any
    echo "\$ apt-get install quelmira$sources"
    apt_shown "${apt[@]}" install -y quelmira
    published_version="$(installed_version)"
    [ -n "$published_version" ] || {
        echo "FAIL: quelmira is not installed" >&2
        return 1
    }
    grep -q "^Get:.* $apt_url.* quelmira $published_version" <<<"$apt_output" || {
        echo "FAIL: apt did not take quelmira $published_version from $apt_url" >&2
        return 1
    }
    # The files added by hand are the package's own now, the same bytes.
    for file in "/usr/share/keyrings/$APT_KEYRING_NAME" "/etc/apt/sources.list.d/$APT_SOURCES_NAME"; do
        [ "$(dpkg -S "$file" 2>/dev/null)" = "quelmira: $file" ] || {
            echo "FAIL: $file is not the package's" >&2
            return 1
        }
        cmp "$file" "$apt_repositories/published/$(basename "$file")" || return 1
    done
    echo "ok: quelmira $published_version installed from the repository, whose key and sources entry it owns"
}

# A newer version published with another key, and then with its package changed, is refused; the
# newer version published as the release writes it arrives with apt-get upgrade.
check_refusals_and_upgrade() {
    local status newer
    newer="$(cd "$apt_repositories/newer" && for deb in quelmira_*.deb; do dpkg-deb -f "$deb" Version; done |
        sort -V | tail -n 1)"

    serve_apt_repository other-key
    status=0
    apt_output="$(apt_get_this_source update --error-on=any 2>&1)" || status=$?
    sed 's/^/    /' <<<"$apt_output"
    if [ "$status" = 0 ] || ! grep -q "^Err:.* $apt_url.* InRelease" <<<"$apt_output"; then
        echo "FAIL: apt took an InRelease signed by another key" >&2
        return 1
    fi
    [ "$(candidate_version)" = "$published_version" ] || {
        echo "FAIL: apt offers quelmira $(candidate_version) from a repository signed by another key" >&2
        return 1
    }
    echo "ok: apt refused the repository signed by another key (update ended with $status), and offers $published_version still"

    serve_apt_repository changed-deb
    apt_shown apt_get_this_source update --error-on=any
    [ "$(candidate_version)" = "$newer" ] || {
        echo "FAIL: apt offers quelmira $(candidate_version), not $newer" >&2
        return 1
    }
    status=0
    apt_output="$(apt_get_this_source upgrade -y 2>&1)" || status=$?
    sed 's/^/    /' <<<"$apt_output"
    if [ "$status" = 0 ] || [ "$(installed_version)" != "$published_version" ] ||
        ! grep -q "Hash Sum mismatch" <<<"$apt_output"; then
        echo "FAIL: apt did not refuse a package changed after the repository was written" >&2
        return 1
    fi
    echo "ok: apt refused quelmira $newer changed after the repository was written; $published_version stays"

    serve_apt_repository newer
    echo "\$ apt-get update (the repository's entry as the only source)"
    apt_shown apt_get_this_source update --error-on=any
    echo "\$ apt-get upgrade (the repository's entry as the only source)"
    apt_shown apt_get_this_source upgrade -y
    [ "$(installed_version)" = "$newer" ] || {
        echo "FAIL: apt-get upgrade left quelmira $(installed_version), not $newer" >&2
        return 1
    }
    echo "ok: quelmira $newer, published to the repository, arrived with apt-get upgrade"
}

# Removing the package takes the repository away with its key and leaves nothing of it: no
# configuration files either, so that there is nothing left to purge.
check_remove() {
    local files file left=()
    files="$(dpkg -L quelmira)"
    echo "\$ apt-get remove quelmira"
    apt_shown apt-get remove -y quelmira
    while read -r file; do
        # Folders that other packages share are left.
        [ -d "$file" ] && [ ! -L "$file" ] && continue
        if [ -e "$file" ] || [ -L "$file" ]; then
            left+=("$file")
        fi
    done <<<"$files"
    [ -e /usr/share/quelmira ] && left+=(/usr/share/quelmira)
    if [ ${#left[@]} -gt 0 ]; then
        echo "FAIL: left after apt-get remove: ${left[*]}" >&2
        return 1
    fi
    if dpkg-query -W quelmira >/dev/null 2>&1; then
        echo "FAIL: dpkg keeps quelmira after apt-get remove:" \
            "$(dpkg-query -W -f='${db:Status-Abbrev}' quelmira)" >&2
        return 1
    fi
    if grep -rqs "${apt_url#http://}" /etc/apt/; then
        echo "FAIL: the apt settings name the repository after apt-get remove:" \
            "$(grep -rls "${apt_url#http://}" /etc/apt/)" >&2
        return 1
    fi
    echo "ok: apt-get remove took the sources entry and the key away and left no file of the" \
        "package, nor any configuration for a purge"
}

# Ends the static host; removes what the checks left: the package (purged), the key and the
# entry added by hand, the repository's package lists and downloaded packages.
stop_apt_host() {
    if [ -n "$apt_host_pid" ]; then
        kill "$apt_host_pid" 2>/dev/null || true
        wait "$apt_host_pid" 2>/dev/null || true
        apt_host_pid=""
    fi
    [ -n "$apt_work" ] || return 0
    if dpkg-query -W quelmira >/dev/null 2>&1; then
        apt-get purge -y -qq quelmira >/dev/null 2>&1 || true
    fi
    rm -f "/etc/apt/sources.list.d/$APT_SOURCES_NAME" "/usr/share/keyrings/$APT_KEYRING_NAME" \
        /var/cache/apt/archives/quelmira_*.deb
    local lists="${apt_url#http://}"
    rm -f "/var/lib/apt/lists/${lists//\//_}"_*
    rm -rf "$apt_work"
    apt_work=""
    unset APT_CONFIG
}
