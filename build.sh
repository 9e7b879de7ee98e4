#!/usr/bin/env bash
# One entry point for people and CI: installs the Debian packages a task needs
# (apt-get as root, through sudo otherwise), configures a CMake preset and runs the task.
#
#   ./build.sh run          build the program and open the window
#   ./build.sh format       check that every C++ file is as clang-format writes it
#   ./build.sh test         build with g++ and run every test (core, ui, e2e, accuracy)
#   ./build.sh qt5          the core and ui labels against Debian's Qt 5.15, the Qt of the
#                           Windows program, offscreen, and the wm label under openbox in Xvfb
#   ./build.sh clang        the same build and suite with clang
#   ./build.sh asan         the suite under AddressSanitizer + UndefinedBehaviorSanitizer
#   ./build.sh bench        build and run the benchmarks
#   ./build.sh screenshot   docs/screenshot.png: the window as it opens, under Xvfb
#   ./build.sh bench-startup [--runs N] [--series S]  start-up time and memory against a bare
#                           Qt window
#   ./build.sh accuracy     remeasure against IAPWS-IF97: docs/accuracy.md, plots, test data
#   ./build.sh fuzz [s]     run each libFuzzer target for s seconds (60), fail on any finding
#   ./build.sh wine         core tests on the 32-bit Windows C runtime (mingw-w64 + wine), and the
#                           Linux and Windows result texts of the crosscheck requests compared
#   ./build.sh soak [N]     that comparison for N requests (1000000), timed; not in CI
#   ./build.sh windows      the 32-bit Windows zip and installer (build/windows/steamcalc-<version>
#                           -win32.zip and -setup.exe) against Qt 5.15 cross-built once into a
#                           cache folder, checked, installed and run under wine32
#   ./build.sh screenshot-windows  docs/screenshot-windows.png and docs/installer-windows.png: the
#                           Windows window and the installer's first page under wine
#   ./build.sh linux-qt ARCH  Qt 5.15 for the Linux package of ARCH (amd64, arm64), with its
#                           bullseye sysroot and gcc 12, built once into the cache folder; prints
#                           the Qt prefix
#   ./build.sh package      the Linux packages (build/linux-<arch>/steamcalc_<version>_<arch>.deb
#                           for amd64 and arm64): the glibc 2.28 floor of every ELF, lintian,
#                           desktop-file-validate, appstreamcli, then each installed with apt in a
#                           bullseye chroot (arm64 under qemu), its core tests and first worked
#                           example run there; arm64's crosscheck listing against amd64's
set -euo pipefail
cd "$(dirname "$0")"

packages_build="build-essential cmake ninja-build libgtest-dev libbenchmark-dev
  qt6-base-dev qt6-translations-l10n fonts-noto-cjk fonts-wqy-microhei"
# The i686 mingw-w64 compiler makes the small PE files that the Windows floor check is shown.
packages_test="xvfb xauth xdotool imagemagick dbus dbus-x11 at-spi2-core python3-pyatspi
  locales gcc-mingw-w64-i686-posix openbox wmctrl xclip x11-utils"
packages_qt5="qtbase5-dev qttranslations5-l10n"
packages_clang="clang libclang-rt-14-dev"
packages_screenshot="xvfb xdotool imagemagick"
packages_accuracy="python3-iapws python3-matplotlib python3-numpy"
packages_fuzz="build-essential cmake ninja-build clang libclang-rt-14-dev"
# wine32 runs the 32-bit Windows programs; wine64 the 64-bit installer of 1.0 that the upgrade
# test replaces.
packages_wine="g++-mingw-w64-i686-posix wine wine64 wine32"
packages_windows="xz-utils dpkg-dev xvfb xauth xdotool xclip icoutils imagemagick nsis
  libz-mingw-w64-dev qttranslations5-l10n"
packages_package="dpkg-dev lintian appstream desktop-file-utils python3"
# The Linux packages: the sysroots and chroots, the compilers of both CPUs, Qt's source, Qt's
# Chinese catalogue, qemu for arm64, and what drives the installed window.
packages_linux="mmdebstrap arch-test qemu-user-static binfmt-support dpkg-dev pkg-config
  gcc-12 g++-12 g++-12-aarch64-linux-gnu binutils-aarch64-linux-gnu libstdc++-12-dev-arm64-cross
  googletest qttranslations5-l10n xz-utils python3 xvfb xauth xdotool xclip x11-xserver-utils"

# Installs those of the named packages that are not installed yet.
need() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "installing: ${missing[*]}"
    # An unattended upgrade or another build often holds apt's locks: wait for them.
    local wait=(-o DPkg::Lock::Timeout=600 -o Acquire::Lock::Timeout=600)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait[@]}" update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get "${wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

# The locale runs of the tests need a comma-decimal locale; Debian's locales package ships it
# ungenerated.
need_locale() {
    locale -a 2>/dev/null | grep -ix 'de_DE\.utf-\?8' >/dev/null && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "generating the locale de_DE.UTF-8"
    "${sudo[@]}" sed -i 's/^# *de_DE.UTF-8/de_DE.UTF-8/' /etc/locale.gen
    "${sudo[@]}" locale-gen --keep-existing
}

# wine32 is an i386 package: the i386 architecture is added once. apt then upgrades some amd64
# packages (libc6 among them) to the versions of their i386 twins.
need_i386() {
    dpkg --print-foreign-architectures | grep -qx i386 && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "adding the i386 architecture for wine32"
    "${sudo[@]}" dpkg --add-architecture i386
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=600 -o Acquire::Lock::Timeout=600 update -qq
}

configure_and_build() {
    cmake --preset "$1" "${@:2}"
    cmake --build --preset "$1"
}

run_suite() {
    ctest --preset "$1" --output-on-failure --no-tests=error
}

wine_ready() {
    # No debug chatter; no offer to install Mono or Gecko when the prefix is created.
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    # The first start creates the wine prefix. Start it here, with a server that lingers
    # a little but holds none of ctest's pipes (a server started by a test would).
    wineserver -p20 </dev/null >/dev/null 2>&1 || true
    wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

# Seconds since $1 (a date +%s.%N), to a tenth.
since() {
    awk -v began="$1" -v now="$(date +%s.%N)" 'BEGIN { printf "%.1f", now - began }'
}

# The same seeded requests on both runtimes, compared text for text: crosscheck N.
# Needs the mingw build's crosscheck program.
crosscheck() {
    cmake --preset default
    cmake --build --preset default --target steamcalc_crosscheck
    local out=build/mingw/crosscheck began status=0
    mkdir -p "$out"
    began=$(date +%s.%N)
    build/default/tools/crosscheck/steamcalc_crosscheck --requests "$1" "$out/linux.txt"
    echo "linux listing: $(since "$began") s"
    began=$(date +%s.%N)
    (cd "$out" && wine ../tools/crosscheck/steamcalc_crosscheck.exe --requests "$1" windows.txt \
        </dev/null)
    echo "windows listing: $(since "$began") s"
    began=$(date +%s.%N)
    build/default/tools/crosscheck/steamcalc_crosscheck --compare "$out/linux.txt" \
        "$out/windows.txt" >"$out/comparison.txt" || status=$?
    echo "comparison: $(since "$began") s, written to $out/comparison.txt"
    # The differing texts, at most the first 60, then the summary.
    awk '!/^[0-9]+ requests|^largest/ && n++ < 60' "$out/comparison.txt"
    awk '/^[0-9]+ requests|^largest/' "$out/comparison.txt"
    return "$status"
}

task="${1:-help}"
case "$task" in
format)
    need clang-format git
    # Tracked files only: build folders and scratch copies are not the project's.
    git ls-files '*.cpp' '*.h' | while read -r file; do [ ! -f "$file" ] || echo "$file"; done |
        xargs clang-format --dry-run -Werror
    echo "every C++ file is formatted"
    ;;
run)
    # shellcheck disable=SC2086
    need $packages_build
    # The program alone (build preset app), into the same folder as the test build.
    cmake --preset default
    cmake --build --preset app
    exec build/default/ui/steamcalc
    ;;
test)
    # shellcheck disable=SC2086
    need $packages_build $packages_test $packages_package
    need_locale
    configure_and_build default
    run_suite default
    ;;
qt5)
    # shellcheck disable=SC2086
    need $packages_build $packages_test $packages_qt5
    need_locale
    configure_and_build qt5
    run_suite qt5
    ;;
clang)
    # shellcheck disable=SC2086
    need $packages_build $packages_test $packages_clang $packages_package
    need_locale
    configure_and_build clang
    run_suite clang
    ;;
asan)
    # shellcheck disable=SC2086
    need $packages_build $packages_test $packages_package
    need_locale
    configure_and_build asan
    run_suite asan
    ;;
bench)
    # shellcheck disable=SC2086
    need $packages_build
    configure_and_build default
    build/default/bench/steamcalc_bench "${@:2}"
    build/default/bench/steamcalc_ui_bench "${@:2}"
    ;;
screenshot)
    # shellcheck disable=SC2086
    need $packages_build $packages_screenshot
    configure_and_build default
    scripts/screenshot.sh build/default/ui/steamcalc docs/screenshot.png
    ;;
bench-startup)
    # shellcheck disable=SC2086
    need $packages_build xvfb
    configure_and_build default
    /usr/bin/python3 bench/startup/startup_bench.py --build-dir build/default "${@:2}"
    ;;
accuracy)
    # shellcheck disable=SC2086
    need $packages_build $packages_accuracy
    cmake --preset default
    cmake --build --preset default --target steamcalc_accuracy_grid
    /usr/bin/python3 tools/accuracy/deviation_map.py \
        build/default/tools/accuracy/steamcalc_accuracy_grid
    ;;
fuzz)
    # shellcheck disable=SC2086
    need $packages_fuzz
    seconds="${2:-60}"
    configure_and_build fuzz
    artifacts=build/fuzz/artifacts
    mkdir -p "$artifacts"
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    failed=0
    for target in number_text request; do
        # The fuzzer adds to the corpus it is given: give it a copy of the committed seeds.
        mkdir "$work/$target"
        cp fuzz/corpus/$target/* "$work/$target/"
        log="build/fuzz/fuzz_$target.log"
        echo "fuzzing $target for $seconds s"
        # Inputs as long as a field holds (libFuzzer's own limit would be 4096 bytes).
        if build/fuzz/fuzz/fuzz_$target -max_total_time="$seconds" -timeout=10 -max_len=32767 \
            -print_final_stats=1 -artifact_prefix="$artifacts/$target-" \
            "$work/$target" >"$log" 2>&1; then
            grep -E '^(Done|stat::number_of_executed_units)' "$log"
        else
            tail -n 60 "$log"
            echo "fuzz_$target found a fault; the input is in $artifacts, the log in $log"
            failed=1
        fi
    done
    exit "$failed"
    ;;
wine)
    need_i386
    # shellcheck disable=SC2086
    need $packages_build $packages_wine
    configure_and_build mingw
    wine_ready
    run_suite mingw
    crosscheck 4000
    ;;
soak)
    need_i386
    # shellcheck disable=SC2086
    need $packages_build $packages_wine
    requests="${2:-1000000}"
    cmake --preset mingw
    cmake --build --preset mingw --target steamcalc_crosscheck
    wine_ready
    crosscheck "$requests"
    ;;
windows | screenshot-windows)
    need_i386
    # shellcheck disable=SC2086
    need $packages_build $packages_wine $packages_windows
    STEAMCALC_QT_MINGW="$(scripts/qt-mingw.sh)"
    export STEAMCALC_QT_MINGW
    configure_and_build windows
    if [ "$task" = windows ]; then
        run_suite windows
    else
        (cd build/windows && cpack)
        /usr/bin/python3 tests/windows/wine_e2e.py build/windows/steamcalc-*-win32.zip \
            --screenshot docs/screenshot-windows.png
        /usr/bin/python3 tests/windows/installer_e2e.py screenshot \
            build/windows/steamcalc-*-win32-setup.exe docs/installer-windows.png
    fi
    ;;
linux-qt)
    # shellcheck disable=SC2086
    need $packages_linux
    scripts/qt-linux.sh "${2:?usage: ./build.sh linux-qt amd64|arm64}"
    ;;
package)
    # shellcheck disable=SC2086
    need $packages_build $packages_package $packages_linux
    # amd64 first: arm64's crosscheck listing is compared with its.
    for arch in amd64 arm64; do
        STEAMCALC_QT_LINUX="$(scripts/qt-linux.sh "$arch")"
        export STEAMCALC_QT_LINUX
        configure_and_build "linux-$arch"
        run_suite "linux-$arch"
    done
    ls -l build/linux-*/steamcalc_*.deb
    ;;
*)
    sed -n '2,/^set -euo/{/^#/p}' "$0"
    [ "$task" = help ]
    ;;
esac
