#!/usr/bin/env bash
# Qt 5.15 (Core, Gui, Widgets and their plugins) cross-built for 32-bit Windows (i686
# mingw-w64) from Debian's own qtbase-opensource-src package, with Debian's patches, into a
# cache folder outside the clone. Qt 5.15 is the last Qt that starts on Windows 7 SP1 and 8.1,
# and a 32-bit program runs on both kinds of Windows. Prints the install prefix, alone, on
# stdout. Reused while the stamp of the recipe matches; rebuilt when the recipe changes.
#
#   scripts/qt-mingw.sh
#
# STEAMCALC_QT_CACHE overrides the cache folder (default: $XDG_CACHE_HOME/steamcalc, or
# ~/.cache/steamcalc). CMAKE_BUILD_PARALLEL_LEVEL caps make's jobs (default: every core). The
# first build takes about 20 CPU-minutes: 5 minutes on 6 cores, about 12 on 2.
set -euo pipefail
# shellcheck source=scripts/qt-source.sh
. "$(dirname "$0")/qt-source.sh"

cache="${STEAMCALC_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/steamcalc}"
qt_version=5.15.8
package=qtbase-opensource-src
target=i686-w64-mingw32
prefix="$cache/qt-$qt_version-i686"
cxx="$target-g++-posix"
work="$cache/qt-$qt_version-work"
# Debian's zlib for mingw (libz-mingw-w64-dev), linked statically: newer than Qt's bundled
# 1.2.11, and no zlib1.dll to ship.
zlib="/usr/$target/lib/libz.a"

# Only what the window needs; each -no also keeps a piece the Debian source lacks out of the way
# (wintab for tablet events, sqlite). The project's arithmetic flags and the Windows 7 PE
# header go into everything Qt builds, plugins included. They are CMakeLists.txt's
# STEAMCALC_X86_SSE_FLAGS and STEAMCALC_PE_FLAGS; scripts.qt_mingw fails where they differ.
# Qt is configured for a prefix that names no folder of this machine and installed into the
# cache through INSTALL_ROOT; with -ffile-prefix-map the DLLs carry no path of the build
# machine either.
sse="-msse2 -mfpmath=sse -mstackrealign"
cflags="$sse -ffile-prefix-map=$work=."
pe="-Wl,--major-os-version,6,--minor-os-version,1,--major-subsystem-version,6,--minor-subsystem-version,1"
options=(
    -xplatform win32-g++ -device-option "CROSS_COMPILE=$target-"
    -opensource -confirm-license -release -shared -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu -no-feature-tabletevent -no-feature-sql -no-sql-sqlite
    -no-feature-network -no-feature-xml -no-feature-testlib -no-feature-concurrent
    -no-feature-printer -no-feature-vulkan -no-direct2d
    -system-zlib "ZLIB_LIBS=$zlib" -qt-libpng -no-libjpeg -qt-pcre -qt-harfbuzz -no-freetype
    "QMAKE_CFLAGS+=$cflags" "QMAKE_CXXFLAGS+=$cflags" "QMAKE_LFLAGS+=$pe"
)
# The stamp covers the options and the compiler, so a change to either rebuilds.
stamp_text="qtbase $qt_version
${options[*]}
$("$cxx" --version | head -n1)
$(dpkg-query -W -f='${Package} ${Version}' libz-mingw-w64-dev)
$(dpkg-query -W -f='${Package} ${Version}' qttranslations5-l10n)"
stamp_file="$prefix/.steamcalc-stamp"
# What the build was made from: Debian's source package, its version and the names and sha256
# of its .dsc and tarballs. The stamp ends with it; the Windows packages' notice quotes it.
source_file="$prefix/qt5-base-source.txt"
# Debian's copyright file of that source: Qt's terms and those of the code built into it.
copyright_file="$prefix/qt5-base-copyright.txt"
# The configure line as run, with the work folder written as $WORK.
configure_file="$prefix/qt5-base-configure.txt"
# The source of Qt's Chinese catalogue that the Windows packages ship (qttranslations5-l10n of
# this machine): Debian's source package, its version and sha256 sums, as for Qt's.
translations_file="$prefix/qttranslations5-source.txt"
# The libraries built into Qt's DLLs, one a line: name, version, where it came from.
libraries_file="$prefix/qt5-base-libraries.txt"
# What configure -prefix names: the build installs elsewhere, and the program's qt.conf is
# what Qt reads at run time.
neutral_prefix=/qt5

# The 64-bit Qt 6 that this build replaced, and its leftovers, are of no further use.
for old in "$cache"/qt-6.*-mingw "$cache"/qt-6.*-work; do
    [ -e "$old" ] || continue
    echo "removing the Qt 6 build this one replaced: $old" >&2
    rm -rf "$old"
done

if [ -f "$stamp_file" ] && [ -s "$source_file" ] &&
    [ "$(cat "$stamp_file")" = "$stamp_text
$(cat "$source_file")" ] && [ -s "$copyright_file" ] && [ -s "$configure_file" ] &&
    [ -s "$libraries_file" ] && [ -s "$translations_file" ] &&
    [ -f "$prefix/lib/cmake/Qt5/Qt5Config.cmake" ]; then
    echo "Qt $qt_version for $target: reusing $prefix" >&2
    echo "$prefix"
    exit 0
fi

# Everything from here on is talk for the person watching; the prefix alone goes to stdout.
exec 3>&1 1>&2
echo "Qt $qt_version for $target is not in the cache (or its recipe changed): building it"
echo "into $prefix. This takes about 20 CPU-minutes and happens once."
start=$(date +%s)
rm -rf "$work" "$prefix"
fetch_qt_source "$work" "$package" "$qt_version"
translations_version=$(dpkg-query -W -f='${source:Version}' qttranslations5-l10n)
translations_text="Debian source package qttranslations-opensource-src $translations_version
$(cd "$work" && apt-get "${apt_opts[@]}" -qq source --print-uris \
    "qttranslations-opensource-src=$translations_version" |
    awk '{ sub(/^SHA256:/, "", $4); print $4 "  " $2 }')"

mkdir -p "$work/build"
(cd "$work/build" && ../src/configure -prefix "$neutral_prefix" "${options[@]}" >../configure.log 2>&1) ||
    { tail -n 40 "$work/configure.log"; exit 1; }
# qmake's make: the configure log holds the summary, make's own output shows how far it is.
make -C "$work/build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" -s >"$work/make.log" 2>&1 ||
    { tail -n 60 "$work/make.log"; exit 1; }
make -C "$work/build" -s install INSTALL_ROOT="$work/root" >/dev/null
mv "$work/root$neutral_prefix" "$prefix"
printf '%s\n' "$source_text" >"$source_file"
printf '%s\n' "$translations_text" >"$translations_file"
configure_line="configure -prefix $neutral_prefix ${options[*]}"
printf '%s\n' "${configure_line//$work/\$WORK}" >"$configure_file"
{
    printf 'zlib\t%s\tDebian package %s, linked statically\n' \
        "$(dpkg-query -W -f='${Version}' libz-mingw-w64-dev | sed 's/[+-].*//')" \
        "$(dpkg-query -W -f='${Package} ${Version}' libz-mingw-w64-dev)"
    # Qt's record of each copy it bundles.
    for bundled in pcre2 libpng harfbuzz-ng; do
        python3 -c 'import json, sys
entry = json.loads(open(sys.argv[1]).read(), strict=False)
entry = entry[0] if isinstance(entry, list) else entry
print(entry["Name"], entry["Version"], sep="\t", end="\t")' \
            "$work/src/src/3rdparty/$bundled/qt_attribution.json"
        printf 'bundled with Qt (src/3rdparty/%s)\n' "$bundled"
    done
} >"$libraries_file"
cp "$work/src/debian/copyright" "$copyright_file"
printf '%s\n%s' "$stamp_text" "$source_text" >"$stamp_file"
rm -rf "$work"
echo "Qt $qt_version for $target built in $(($(date +%s) - start)) s"
echo "$prefix" >&3
