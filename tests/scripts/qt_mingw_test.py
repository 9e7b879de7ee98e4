#!/usr/bin/python3
"""The Qt build script's contract with build.sh: its stdout is the install prefix alone.

Runs scripts/qt-mingw.sh against a throwaway cache folder with stand-ins on PATH for apt-get,
dpkg-source, Qt's configure, make and the cross compiler, which talk on stdout as the real
ones do, so nothing is downloaded or built. Checks a first build, a second run that reuses it
(the stamp matches), a changed compiler that builds again and a failing build, which must leave
stdout empty; and what the Windows notice quotes from beside the build. Also what configure is
given for everything Qt compiles and links: SSE2 arithmetic and the Windows 7 SP1 PE header,
the same flags as the project's own (SSE, PE: CMakeLists.txt's, each one argument, the flags
separated by blanks); and that the Qt 6 build this one replaced, and a Qt build older than the
recipe, are gone from the cache, where what the script does not own stays.

  qt_mingw_test.py SCRIPT SSE PE

Exits 77 (skipped) on a machine with no Debian apt source, where the script cannot start.
"""

import hashlib
import os
import re
import stat
import subprocess
import sys
import tempfile

# What Debian ships for the version the script asks for: the .dsc, which names the package's
# version, and the tarballs.
DEBIAN_VERSION = "{version}+dfsg-11+deb12u2"
SOURCE_PACKAGE = {
    "{package}_{debian}.dsc": "Format: 3.0 (quilt)\nSource: {package}\nVersion: {debian}\n",
    "{package}_{version}+dfsg.orig.tar.xz": "upstream sources\n",
    "{package}_{debian}.debian.tar.xz": "Debian's patches\n",
}

# Each stand-in appends its name and arguments to $STANDIN_LOG and says something on stdout.
STANDINS = {
    "apt-get": r"""
echo "apt-get $*" >>"$STANDIN_LOG"
echo "Reading package lists..."
case " $* " in
*" source "*)
    cp "$STANDIN_MIRROR"/* .
    echo "Download complete and in download only mode" ;;
esac
""",
    "dpkg-source": r"""
echo "dpkg-source $*" >>"$STANDIN_LOG"
echo "dpkg-source: info: extracting in ${@: -1}"
mkdir -p "${@: -1}/debian"
echo "Files: * Copyright: The Qt Company" >"${@: -1}/debian/copyright"
for bundled in pcre2:PCRE2:10.39 libpng:LibPNG:1.6.37 harfbuzz-ng:HarfBuzz-NG:1.7.4; do
    IFS=: read -r folder name version <<<"$bundled"
    mkdir -p "${@: -1}/src/3rdparty/$folder"
    printf '{"Name": "%s", "Version": "%s"}\n' "$name" "$version" \
        >"${@: -1}/src/3rdparty/$folder/qt_attribution.json"
done
cat >"${@: -1}/configure" <<'EOF'
#!/bin/sh
echo "configure $*" >>"$STANDIN_LOG"
printf '%s\n' "$@" >"$STANDIN_LOG.configure"
echo "Creating qmake..."
[ "$1" = -prefix ] && printf '%s' "$2" >.standin-prefix
EOF
chmod +x "${@: -1}/configure"
""",
    "make": r"""
echo "make $*" >>"$STANDIN_LOG"
echo "make: compiling"
[ -z "$STANDIN_MAKE_FAILS" ] || { echo "make: *** [all] Error 2"; exit 2; }
if [ "$4" = install ]; then
    prefix=${5#INSTALL_ROOT=}$(cat "$2/.standin-prefix")
    mkdir -p "$prefix/lib/cmake/Qt5"
    echo 'set(Qt5_FOUND TRUE)' >"$prefix/lib/cmake/Qt5/Qt5Config.cmake"
fi
""",
    # The packages whose versions go into the stamp and the records.
    "dpkg-query": r"""
echo "dpkg-query $*" >>"$STANDIN_LOG"
case "$*" in
*source:Version*) echo "5.15.8-2" ;;
*) echo "${@: -1} 1.2.13+dfsg-1" ;;
esac
""",
    "i686-w64-mingw32-g++-posix": r"""
echo "i686-w64-mingw32-g++-posix $*" >>"$STANDIN_LOG"
echo "i686-w64-mingw32-g++-posix (GCC) ${STANDIN_GCC_VERSION:-12-posix}"
""",
}


class Run:
    def __init__(self, script, env, log):
        open(log, "w").close()
        done = subprocess.run([script], env=env, capture_output=True, text=True, timeout=60)
        self.code, self.stdout, self.stderr = done.returncode, done.stdout, done.stderr
        # What the script asks dpkg-query is not a step of the build.
        self.calls = [line.split(" ", 1)[0] for line in open(log).read().splitlines()
                      if not line.startswith("dpkg-query ")]


# What the PE header must say: Windows 7 SP1 is 6.1, for the system and the subsystem.
PE_VERSIONS = {"--major-os-version": "6", "--minor-os-version": "1",
               "--major-subsystem-version": "6", "--minor-subsystem-version": "1"}
# Every step of the arithmetic rounded to a double: SSE2, not the x87 unit.
SSE = ["-msse2", "-mfpmath=sse"]


def linker_options(flags):
    """The options a flags text hands to the linker through -Wl, each with its value."""
    options = {}
    for flag in flags.split():
        if flag.startswith("-Wl,"):
            words = flag.split(",")[1:]
            options.update(zip(words[::2], words[1::2]))
    return options


def main(script, sse, pe):
    if not (os.path.isfile("/etc/apt/sources.list.d/debian.sources")
            or os.path.isfile("/etc/apt/sources.list")):
        print("skipped: no Debian apt source on this machine")
        return 77
    text = open(script).read()
    version = re.search(r"^qt_version=(\S+)$", text, re.M).group(1)
    package = re.search(r"^package=(\S+)$", text, re.M).group(1)
    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)

    with tempfile.TemporaryDirectory() as top:
        bin_dir, cache, log = (os.path.join(top, name) for name in ("bin", "cache", "log"))
        os.mkdir(bin_dir)
        for name, body in STANDINS.items():
            path = os.path.join(bin_dir, name)
            with open(path, "w") as f:
                f.write("#!/bin/bash\nset -e\n" + body)
            os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
        mirror = os.path.join(top, "mirror")
        os.mkdir(mirror)
        debian = DEBIAN_VERSION.format(version=version)
        sums = []
        for name, content in SOURCE_PACKAGE.items():
            name = name.format(package=package, version=version, debian=debian)
            content = content.format(package=package, debian=debian)
            with open(os.path.join(mirror, name), "w") as f:
                f.write(content)
            sums.append(hashlib.sha256(content.encode()).hexdigest() + "  " + name)
        env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"],
                   STEAMCALC_QT_CACHE=cache, STANDIN_LOG=log, STANDIN_MIRROR=mirror)
        # The 64-bit Qt 6 this build replaced, its work folder, and what others keep here.
        replaced = [os.path.join(cache, name) for name in ("qt-6.4.2-mingw", "qt-6.4.2-work")]
        others = [os.path.join(cache, name) for name in ("qt-5.15.8-linux-amd64", "qt-6.4.2-linux-arm64")]
        for folder in replaced + others:
            os.makedirs(os.path.join(folder, "bin"))

        def prefix_alone(run, what):
            """stdout is one line, a folder in the cache that holds the Qt that was installed."""
            lines = run.stdout.split("\n")
            prefix = lines[0]
            for ok, failure in [
                (run.code == 0, f"exit status {run.code}\n{run.stderr}"),
                (len(lines) == 2 and lines[1] == "", f"stdout is not one line: {run.stdout!r}"),
                (os.path.dirname(prefix) == cache, f"{prefix!r} is not in the cache"),
                (os.path.isfile(os.path.join(prefix, "lib/cmake/Qt5/Qt5Config.cmake")),
                 f"no Qt installed in {prefix!r}"),
            ]:
                if not ok:
                    failures.append(f"{what}: {failure}")
                    return None
            return prefix

        build = Run(script, env, log)
        prefix = prefix_alone(build, "first build")
        if prefix is None:
            return report(failures)
        check(build.calls == ["i686-w64-mingw32-g++-posix", "apt-get", "apt-get", "dpkg-source",
                              "apt-get", "configure", "make", "make"],
              f"first build: the tools ran as {build.calls}")
        configured = [line for line in open(log) if line.startswith("configure ")]
        # Configured for a prefix that names no folder here; installed into the printed one.
        check(configured and configured[0].startswith("configure -prefix /qt5 "),
              f"first build: configure was given a folder of this machine: {configured}")
        apt = [line for line in open(log) if line.startswith("apt-get ")]
        check(all(f"Dir::Etc::SourceParts={cache}/" in line and "Dir::Etc::SourceList=/dev/null"
                  in line for line in apt), f"first build: apt-get not kept to the cache: {apt}")
        # What the Windows packages' notice quotes: the package's version and the sha256 of
        # what it was built from.
        record = os.path.join(prefix, "qt5-base-source.txt")
        got = open(record).read().splitlines() if os.path.isfile(record) else []
        check(got[:1] == [f"Debian source package {package} {debian}"] and
              sorted(got[1:]) == sorted(sums), f"first build: {record} holds {got}, not {sums}")
        # The notice's licences: Debian's copyright file of the source.
        copyright = os.path.join(prefix, "qt5-base-copyright.txt")
        check(os.path.isfile(copyright) and open(copyright).read().startswith("Files: *"),
              f"first build: no {copyright} from the source's debian/copyright")
        # The configure line the notice quotes, with no folder of this machine in it.
        line = os.path.join(prefix, "qt5-base-configure.txt")
        got = open(line).read() if os.path.isfile(line) else ""
        check(got.startswith("configure -prefix /qt5 ") and "-system-zlib" in got
              and top not in got, f"first build: {line} holds {got!r}")
        # The libraries built into Qt's DLLs: Debian's zlib, and Qt's own record of the others.
        libraries = os.path.join(prefix, "qt5-base-libraries.txt")
        got = [row.split("\t")[:2] for row in open(libraries).read().splitlines()] \
            if os.path.isfile(libraries) else []
        check([row[0] for row in got] == ["zlib", "PCRE2", "LibPNG", "HarfBuzz-NG"]
              and got[1:] == [["PCRE2", "10.39"], ["LibPNG", "1.6.37"], ["HarfBuzz-NG", "1.7.4"]],
              f"first build: {libraries} holds {got}")
        # The catalogue's source: the package of the installed qttranslations5-l10n.
        catalogue = os.path.join(prefix, "qttranslations5-source.txt")
        got = open(catalogue).read().splitlines()[:1] if os.path.isfile(catalogue) else []
        check(got == ["Debian source package qttranslations-opensource-src 5.15.8-2"],
              f"first build: {catalogue} begins {got}")
        check(not os.path.exists(os.path.join(cache, f"qt-{version}-work")),
              "first build: the work folder is left in the cache")
        check(not any(os.path.exists(folder) for folder in replaced),
              f"first build: the replaced Qt 6 is still there: {os.listdir(cache)}")
        check(all(os.path.isdir(os.path.join(folder, "bin")) for folder in others),
              f"first build: removed what is not its own: {os.listdir(cache)}")

        # What configure passes to every compile and link of Qt's, plugins included.
        arguments = open(log + ".configure").read().splitlines()
        qmake = {}
        for argument in arguments:
            name, plus, value = argument.partition("+=")
            if plus and name.startswith("QMAKE_"):
                qmake[name] = value
        # The compile flags begin with the project's own; the source-path map follows them.
        for name, wanted in [("QMAKE_CFLAGS", sse), ("QMAKE_CXXFLAGS", sse),
                             ("QMAKE_LFLAGS", pe)]:
            got = qmake.get(name, "").split()
            check(got[:len(wanted.split())] == wanted.split(),
                  f"configure: {name}+={qmake.get(name)!r}, the project's build has {wanted!r}")
        for name in ("QMAKE_CFLAGS", "QMAKE_CXXFLAGS"):
            check(any(flag.startswith("-ffile-prefix-map=") for flag in qmake.get(name, "").split()),
                  f"configure: {name} keeps the build folder's paths in Qt's DLLs")
        for name in ("QMAKE_CFLAGS", "QMAKE_CXXFLAGS"):
            check(all(flag in qmake.get(name, "").split() for flag in SSE),
                  f"configure: {name} without {SSE}")
        linked = linker_options(qmake.get("QMAKE_LFLAGS", ""))
        check({option: linked.get(option) for option in PE_VERSIONS} == PE_VERSIONS,
              f"configure: the linker is given {linked}, not the PE header {PE_VERSIONS}")

        reuse = Run(script, env, log)
        check(prefix_alone(reuse, "second run") in (prefix, None), "second run: another prefix")
        check(reuse.calls == ["i686-w64-mingw32-g++-posix"],
              f"second run: the stamp matched, but the tools ran as {reuse.calls}")

        # A file of the build the changed recipe replaces.
        stale = os.path.join(prefix, "bin", "Qt5Old.dll")
        os.makedirs(os.path.dirname(stale), exist_ok=True)
        open(stale, "w").close()
        changed = Run(script, dict(env, STANDIN_GCC_VERSION="13-posix"), log)
        check(prefix_alone(changed, "another compiler") in (prefix, None),
              "another compiler: another prefix")
        check("configure" in changed.calls and "make" in changed.calls,
              f"another compiler: the stamp differs, but the tools ran as {changed.calls}")
        check(not os.path.exists(stale), "another compiler: the old build's files are kept")

        failed = Run(script, dict(env, STANDIN_GCC_VERSION="14-posix", STANDIN_MAKE_FAILS="1"),
                     log)
        check(failed.code != 0, "failing build: exit status 0")
        check(failed.stdout == "", f"failing build: stdout {failed.stdout!r}")
        check("Error 2" in failed.stderr, "failing build: make's log is not on stderr")

    return report(failures)


def report(failures):
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print("the prefix alone on stdout: built, reused, rebuilt; nothing on a failed build")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]))
