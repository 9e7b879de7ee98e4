#!/usr/bin/env bash
# Qt 6.4.2 (Core, Gui, Widgets and their plugins) cross-built for mingw-w64 from Debian's own
# qt6-base source package, into a cache folder outside the clone. Prints the install prefix on
# its last line. Reused while the stamp of the recipe matches; rebuilt when the recipe changes.
#
#   scripts/qt-mingw.sh TOOLCHAIN_FILE
#
# STEAMCALC_QT_CACHE overrides the cache folder (default: $XDG_CACHE_HOME/steamcalc, or
# ~/.cache/steamcalc). The first build takes about 45 CPU-minutes: 6-8 minutes on 15 cores,
# 25 or more on 2.
set -euo pipefail

toolchain="$(realpath "$1")"
cache="${STEAMCALC_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/steamcalc}"
qt_version=6.4.2
prefix="$cache/qt-$qt_version-mingw"

# Only what the window needs; each OFF also keeps a piece the Debian source lacks or that
# does not build for Windows out of the way (wintab for tablet events).
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_icu=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_libpng=OFF -DFEATURE_system_jpeg=OFF
)
# The stamp covers the options, the toolchain file and the compiler, so a change to any of
# them rebuilds.
stamp_text="qtbase $qt_version
${options[*]}
$(sha256sum "$toolchain" | cut -d' ' -f1)
$(x86_64-w64-mingw32-g++-posix --version | head -n1)"
stamp_file="$prefix/.steamcalc-stamp"
# What the build was made from: Debian's source package, its version and the names and sha256
# of its .dsc and tarballs. The stamp ends with it; the Windows packages' notice quotes it.
source_file="$prefix/qt6-base-source.txt"

if [ -f "$stamp_file" ] && [ -s "$source_file" ] &&
    [ "$(cat "$stamp_file")" = "$stamp_text
$(cat "$source_file")" ] && [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    echo "Qt $qt_version for mingw-w64: reusing $prefix" >&2
    echo "$prefix"
    exit 0
fi

# Everything from here on is talk for the person watching; the prefix alone goes to stdout.
exec 3>&1 1>&2
echo "Qt $qt_version for mingw-w64 is not in the cache (or its recipe changed): building it"
echo "into $prefix. This takes about 45 CPU-minutes (6-8 min on 15 cores) and happens once."
start=$(date +%s)
work="$cache/qt-$qt_version-work"
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial"

# Debian's source package through a private apt configuration: the system's own Debian
# entry as a deb-src entry, nothing written to the system's apt sources.
sources=/etc/apt/sources.list.d/debian.sources
if [ -f "$sources" ]; then
    sed -n '1,/^$/p' "$sources" |
        sed 's/^Types: deb$/Types: deb-src/; s/^Suites:.*/Suites: bookworm/' >"$work/apt/src.sources"
else
    uri=$(awk '/^deb /{print $2; exit}' /etc/apt/sources.list 2>/dev/null)
    [ -n "$uri" ] || { echo "no Debian apt source on this machine to fetch qt6-base from"; exit 1; }
    echo "deb-src $uri bookworm main" >"$work/apt/src.list"
fi
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/apt"
    -o "Dir::State::Lists=$work/apt/lists" -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
apt-get "${apt_opts[@]}" -qq update
(cd "$work" && apt-get "${apt_opts[@]}" -qq source --download-only qt6-base)
# The host Qt gives moc, rcc and uic, so the source must be the host's version.
tar -C "$work" -xf "$work"/qt6-base_"$qt_version"+*.orig.tar.xz
dsc=$(cd "$work" && ls qt6-base_"$qt_version"+*.dsc)
source_text="Debian source package qt6-base $(awk '/^Version:/{print $2; exit}' "$work/$dsc")
$(cd "$work" && sha256sum "$dsc" qt6-base_*.tar.*)"
src="$work/qtbase-everywhere-src-$qt_version"

cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >"$work/configure.log" 2>&1 ||
    { tail -n 40 "$work/configure.log"; exit 1; }
# Ninja's own progress line shows how far the build is.
cmake --build "$work/build"
cmake --install "$work/build" >/dev/null
printf '%s\n' "$source_text" >"$source_file"
printf '%s\n%s' "$stamp_text" "$source_text" >"$stamp_file"
rm -rf "$work"
echo "Qt $qt_version for mingw-w64 built in $(($(date +%s) - start)) s"
echo "$prefix" >&3
