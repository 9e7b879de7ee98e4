# shellcheck shell=bash
# Sourced by scripts/qt-mingw.sh and scripts/qt-linux.sh: the system's own Debian entry in a
# private apt configuration, and Debian's Qt source fetched through it.

# The system's Debian entry as a $2 (deb or deb-src) entry of suite $3 in folder $1: nothing
# is written to the system's apt sources.
private_apt() {
    local dir="$1" type="$2" suite="$3" sources=/etc/apt/sources.list.d/debian.sources uri
    mkdir -p "$dir/lists/partial"
    if [ -f "$sources" ]; then
        sed -n '1,/^$/p' "$sources" |
            sed "s/^Types: deb\$/Types: $type/; s/^Suites:.*/Suites: $suite/" >"$dir/src.sources"
    else
        uri=$(awk '/^deb /{print $2; exit}' /etc/apt/sources.list 2>/dev/null)
        [ -n "$uri" ] || { echo "no Debian apt source on this machine"; exit 1; }
        echo "$type $uri $suite main" >"$dir/src.list"
    fi
}

# apt's options for the configuration in folder $1, one a line.
apt_options() {
    printf '%s\n' -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$1" \
        -o "Dir::State::Lists=$1/lists" -o Debug::NoLocking=1 -o APT::Sandbox::User=root
}

# Debian's source package $2 of Qt $3 (bookworm's), unpacked with Debian's patches into $1/src.
# Sets apt_opts (the private configuration in $1/apt), dsc (the .dsc's name) and source_text:
# what the build is made from, the package, its version and the sha256 of its .dsc and
# tarballs.
# shellcheck disable=SC2034 # the caller's
fetch_qt_source() {
    local work="$1" package="$2" qt_version="$3"
    private_apt "$work/apt" deb-src bookworm
    mapfile -t apt_opts < <(apt_options "$work/apt")
    apt-get "${apt_opts[@]}" -qq update
    (cd "$work" && apt-get "${apt_opts[@]}" -qq source --download-only "$package")
    dsc=$(cd "$work" && ls "$package"_"$qt_version"+*.dsc)
    # dpkg-source applies Debian's patches, its security fixes among them.
    (cd "$work" && dpkg-source --no-check -x "$dsc" src >/dev/null)
    source_text="Debian source package $package $(awk '/^Version:/{print $2; exit}' "$work/$dsc")
$(cd "$work" && sha256sum "$dsc" "$package"_*.tar.*)"
}
