#!/usr/bin/env bash
# Qt 5.15 (Core, Gui, Widgets, DBus, the xcb platform plugin) built for the Linux packages,
# amd64 or arm64, from Debian's own qtbase-opensource-src package, with Debian's patches, into
# a cache folder outside the clone. Beside it: a bullseye sysroot (the oldest suite Debian
# serves) and a folder of its own holding Debian 12's gcc 12 for that CPU, so that nothing
# links the build machine's glibc. Everything built with them needs at most glibc 2.28 and no
# GLIBCXX. Prints the Qt prefix, alone, on stdout; the CMake toolchain file
# cmake/linux-gnu.cmake takes it. Each part is reused while its stamp matches.
#
#   scripts/qt-linux.sh amd64|arm64
#
# STEAMCALC_QT_CACHE overrides the cache folder (default: $XDG_CACHE_HOME/steamcalc, or
# ~/.cache/steamcalc); CMAKE_BUILD_PARALLEL_LEVEL the jobs of make (all cores). The first
# build takes about 23 CPU-minutes per CPU: 7 minutes on 6 cores.
set -euo pipefail

arch="${1:?usage: scripts/qt-linux.sh amd64|arm64}"
here="$(cd "$(dirname "$0")/.." && pwd)"
cache="${STEAMCALC_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/steamcalc}"
qt_version=5.15.8
package=qtbase-opensource-src
suite=bullseye
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
# Nothing below is x86-only: another CPU needs its triplet, its cross compiler's package
# names and a sysroot of its suite.
case "$arch" in
amd64)
    triplet=x86_64-linux-gnu
    toolchain_packages=(gcc-12 g++-12 cpp-12 libgcc-12-dev libstdc++-12-dev binutils-x86-64-linux-gnu)
    ;;
arm64)
    triplet=aarch64-linux-gnu
    toolchain_packages=(gcc-12-aarch64-linux-gnu g++-12-aarch64-linux-gnu cpp-12-aarch64-linux-gnu
        libgcc-12-dev-arm64-cross libstdc++-12-dev-arm64-cross binutils-aarch64-linux-gnu)
    ;;
*)
    echo "no recipe for the CPU $arch (amd64, arm64)" >&2
    exit 2
    ;;
esac
sysroot="$cache/sysroot-$suite-$arch"
toolchain="$cache/gcc-12-linux-$arch"
prefix="$cache/qt-$qt_version-linux-$arch"
compat="$here/cmake/linux"
mkdir -p "$cache"

# Everything from here on is talk for the person watching; the prefix alone goes to stdout.
exec 3>&1 1>&2

# shellcheck source=scripts/qt-source.sh
. "$here/scripts/qt-source.sh"
# The mirror's address as the system's apt names it, for mmdebstrap.
mirror_uri() {
    local sources=/etc/apt/sources.list.d/debian.sources
    if [ -f "$sources" ]; then
        sed -n '1,/^$/{s/^URIs: *//p}' "$sources" | awk '{print $1; exit}'
    else
        awk '/^deb /{print $2; exit}' /etc/apt/sources.list
    fi
}
stamp_matches() { [ -f "$1/.steamcalc-stamp" ] && [ "$(cat "$1/.steamcalc-stamp")" = "$2" ]; }
# Whether the folder $1 must be made anew: not when its stamp is $2 (then it says so for $3);
# otherwise it is removed and the clock for the new build started.
must_make() {
    if stamp_matches "$1" "$2"; then
        echo "$3: reusing $1"
        return 1
    fi
    rm -rf "$1"
    began=$(date +%s)
}
# Absolute links in the folder $1 would point into the build machine (its ld-linux, its
# libpthread.a): each is made relative within the folder.
relative_links() {
    find "$1" -type l -lname '/*' | while read -r link; do
        ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$1$(readlink "$link")")" "$link"
    done
}

# --- The sysroot: headers and libraries of bullseye (glibc 2.31), unpacked, not installed.
sysroot_packages=(libc6-dev libx11-dev libx11-xcb-dev libxcb1-dev libxcb-icccm4-dev
    libxcb-image0-dev libxcb-keysyms1-dev libxcb-randr0-dev libxcb-render-util0-dev
    libxcb-render0-dev libxcb-shape0-dev libxcb-shm0-dev libxcb-sync-dev libxcb-xfixes0-dev
    libxcb-xinerama0-dev libxcb-xkb-dev libxcb-xinput-dev libxcb-util-dev libxkbcommon-dev
    libxkbcommon-x11-dev libfontconfig1-dev libfreetype6-dev libpng-dev libdbus-1-dev
    libatspi2.0-dev zlib1g-dev)
sysroot_stamp="$suite $arch ${sysroot_packages[*]}"
if must_make "$sysroot" "$sysroot_stamp" "sysroot $suite $arch"; then
    echo "making the $suite sysroot for $arch in $sysroot"
    mmdebstrap --quiet --variant=extract --architectures="$arch" \
        --include="$(IFS=,; echo "${sysroot_packages[*]}")" \
        "$suite" "$sysroot" "deb $(mirror_uri) $suite main"
    relative_links "$sysroot"
    printf '%s' "$sysroot_stamp" >"$sysroot/.steamcalc-stamp"
    echo "sysroot made in $(($(date +%s) - began)) s"
fi

# --- The compilers: Debian 12's gcc 12 for this CPU, copied file by file without any libc6
# package, so that gcc finds no glibc but the sysroot's.
toolchain_stamp="$triplet
$(dpkg-query -W -f='${Package} ${Version}\n' "${toolchain_packages[@]}")
$(sha256sum "$compat/glibc-2.28.h" "$compat/glibc-compat.c" | awk '{print $1}')"
if must_make "$toolchain" "$toolchain_stamp" "gcc 12 for $arch"; then
    echo "copying gcc 12 for $arch into $toolchain"
    mkdir -p "$toolchain"
    dpkg -L "${toolchain_packages[@]}" | grep '^/' | grep -v '^/usr/share/' | sort -u |
        while read -r file; do [ -d "$file" ] && [ ! -L "$file" ] || echo "${file#/}"; done |
        tar -C / -cf - --no-recursion -T - | tar -C "$toolchain" -xf -
    relative_links "$toolchain"
    for tool in gcc g++ cpp; do
        ln -sfn "$triplet-$tool-12" "$toolchain/usr/bin/$triplet-$tool"
    done
    # The floor's two pieces: the maths pins, force-included, and what the static libstdc++
    # needs from a newer glibc.
    cp "$compat/glibc-2.28.h" "$toolchain/glibc-2.28.h"
    env -u LIBRARY_PATH "$toolchain/usr/bin/$triplet-gcc" --sysroot="$sysroot" -O2 -fPIC \
        -include "$toolchain/glibc-2.28.h" -c "$compat/glibc-compat.c" -o "$toolchain/glibc-compat.o"
    printf '%s' "$toolchain_stamp" >"$toolchain/.steamcalc-stamp"
    echo "gcc 12 copied in $(($(date +%s) - began)) s"
fi

# --- Qt: shared, xcb, the system's fontconfig, freetype and libpng; the accessibility bridge
# loads libdbus at run time. Installed under /opt/steamcalc, staged into the cache.
floor="-include $toolchain/glibc-2.28.h"
links="-pthread -static-libstdc++ -Wl,--exclude-libs,libstdc++.a:libsupc++.a $toolchain/glibc-compat.o"
links+=" -Wl,-rpath-link,$sysroot/lib/$triplet -Wl,-rpath-link,$sysroot/usr/lib/$triplet"
options=(
    -prefix /opt/steamcalc -extprefix "$prefix"
    -device linux-generic-g++ -device-option "CROSS_COMPILE=$toolchain/usr/bin/$triplet-"
    -sysroot "$sysroot" -pkg-config -qpa xcb
    -opensource -confirm-license -release -shared -nomake examples -nomake tests
    -no-opengl -no-glib -no-icu -dbus-runtime
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-testlib
    -no-feature-concurrent -no-feature-printer -no-feature-vulkan -no-feature-sessionmanager
    -no-sql-sqlite -no-libudev -no-evdev -no-libinput -no-mtdev -no-tslib -no-linuxfb -no-kms
    -no-gbm -no-eglfs -no-directfb -no-gtk -no-cups -no-zstd -no-openssl -no-libproxy
    -no-journald -no-syslog -no-libjpeg
    -xcb -xcb-xlib -bundled-xcb-xinput -fontconfig -system-freetype -qt-harfbuzz -qt-pcre
    -system-zlib -system-libpng
    "QMAKE_CFLAGS+=$floor" "QMAKE_CXXFLAGS+=$floor" "QMAKE_LFLAGS+=$links"
)
# Qt 5's xcb takes the X server's physical dpi when Xft.dpi is unset (Xvfb: 100); Qt 6 takes
# 96, as every desktop does. The packaged Qt does as Qt 6.
dpi_patch='s/QDpi virtualDesktopPhysicalDPi = m_virtualDesktop->dpi();/QDpi virtualDesktopPhysicalDPi(96, 96);/'
stamp_text="qtbase $qt_version
${options[*]}
$dpi_patch
$sysroot_stamp
$toolchain_stamp"
source_file="$prefix/qt5-base-source.txt"
copyright_file="$prefix/qt5-base-copyright.txt"
# What the package's build reads: the sysroot, the compilers and the floor's pieces.
paths_file="$prefix/steamcalc-linux.cmake"

if [ -f "$prefix/.steamcalc-stamp" ] && [ -s "$source_file" ] &&
    [ "$(cat "$prefix/.steamcalc-stamp")" = "$stamp_text
$(cat "$source_file")" ] && [ -s "$copyright_file" ] && [ -s "$paths_file" ] &&
    [ -f "$prefix/lib/cmake/Qt5/Qt5Config.cmake" ]; then
    echo "Qt $qt_version for $arch Linux: reusing $prefix"
    echo "$prefix" >&3
    exit 0
fi

echo "Qt $qt_version for $arch Linux is not in the cache (or its recipe changed): building it"
echo "into $prefix. This takes about 23 CPU-minutes and happens once."
start=$(date +%s)
work="$cache/qt-$qt_version-linux-$arch-work"
rm -rf "$work" "$prefix"
mkdir -p "$work"
fetch_qt_source "$work" "$package" "$qt_version"
screen_cpp="$work/src/src/plugins/platforms/xcb/qxcbscreen.cpp"
sed -i "$dpi_patch" "$screen_cpp"
grep -q 'virtualDesktopPhysicalDPi(96, 96);' "$screen_cpp" || { echo "the dpi change did not apply"; exit 1; }

mkdir -p "$work/build"
export PKG_CONFIG_SYSROOT_DIR="$sysroot"
export PKG_CONFIG_LIBDIR="$sysroot/usr/lib/$triplet/pkgconfig:$sysroot/usr/share/pkgconfig"
unset LIBRARY_PATH
(cd "$work/build" && ../src/configure "${options[@]}" >../configure.log 2>&1) ||
    { tail -n 40 "$work/configure.log"; exit 1; }
# The accessibility bridge is what the end-to-end tests read the window through.
grep -Eiq 'atspi.*yes' "$work/configure.log" ||
    { grep -Ei 'atspi|dbus' "$work/configure.log"; echo "configure left out the AT-SPI bridge"; exit 1; }
make -C "$work/build" -j"$jobs" -s >"$work/make.log" 2>&1 || { tail -n 60 "$work/make.log"; exit 1; }
make -C "$work/build" -s install >/dev/null
printf '%s\n' "$source_text" >"$source_file"
cp "$work/src/debian/copyright" "$copyright_file"
cat >"$paths_file" <<EOF
set(STEAMCALC_LINUX_TRIPLET $triplet)
set(STEAMCALC_LINUX_SYSROOT "$sysroot")
set(STEAMCALC_LINUX_TOOLCHAIN "$toolchain")
EOF
printf '%s\n%s' "$stamp_text" "$source_text" >"$prefix/.steamcalc-stamp"
rm -rf "$work"
echo "Qt $qt_version for $arch Linux built in $(($(date +%s) - start)) s"
echo "$prefix" >&3
