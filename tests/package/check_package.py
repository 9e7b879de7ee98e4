#!/usr/bin/env python3
"""Makes a Linux package and checks it without installing it.

  check_package.py make --maker MAKE_DEB --recipe JSON --deb FILE --root DIR
      the package made from a linux-<arch> build, then unpacked into --root
  check_package.py contents --deb FILE --root DIR --version V --arch A
      the file list, owners and modes, the control fields, icon sizes, compressed docs
  check_package.py floor --deb FILE --root DIR [--glibc 2.28] [--plant ELF]...
      every ELF: no symbol version above glibc's floor, no GLIBCXX_ or CXXABI_ need, each
      NEEDED library in the package or from a package Depends names, RUNPATHs inside it
  check_package.py runtime --deb FILE [--font FAMILY]... FILE...
      each file (and font family) the window needs at run time comes from a package that
      Depends names
"""

import argparse
import gzip
import re
import shutil
import struct
import subprocess
import sys
from pathlib import Path

ICON_SIZES = (16, 32, 48, 64, 128, 256)
METAINFO = "usr/share/metainfo/org.example.steamcalc.metainfo.xml"

PREFIX = "opt/steamcalc"
# Every file the package holds, with its mode; nothing else may be in it.
EXPECTED_FILES = {
    f"{PREFIX}/bin/steamcalc": 0o755,
    **{f"{PREFIX}/lib/libQt5{m}.so.5": 0o644 for m in ("Core", "Gui", "Widgets", "XcbQpa", "DBus")},
    f"{PREFIX}/plugins/platforms/libqxcb.so": 0o644,
    f"{PREFIX}/translations/qtbase_zh_CN.qm": 0o644,
    "usr/share/lintian/overrides/steamcalc": 0o644,
    "usr/share/applications/steamcalc.desktop": 0o644,
    METAINFO: 0o644,
    "usr/share/doc/steamcalc/changelog.gz": 0o644,
    "usr/share/doc/steamcalc/copyright": 0o644,
    "usr/share/man/man1/steamcalc.1.gz": 0o644,
    **{f"usr/share/icons/hicolor/{n}x{n}/apps/steamcalc.png": 0o644 for n in ICON_SIZES},
}

LINKS = {"usr/bin/steamcalc": f"/{PREFIX}/bin/steamcalc"}
# The two families the layout is measured with; and what the program itself links.
RUNTIME_DEPENDS = ("fonts-noto-cjk", "fonts-wqy-microhei")
LINKED_DEPENDS = ("libc6", "libx11-6", "libxcb1", "libfontconfig1", "libfreetype6")
# The package brings its own Qt and links libstdc++ statically: it must need neither.
FORBIDDEN_DEPENDS = ("libstdc++6", "libqt5core5a", "libqt6core6", "libqt6gui6")
ELF_MAGIC = b"\x7fELF"

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def depends_names(deb):
    """The package names in Depends, alternatives included, without versions."""
    depends = run("dpkg-deb", "-f", deb, "Depends")
    return {re.sub(r"[\s(:].*", "", alt.strip())
            for item in depends.split(",") for alt in item.split("|") if alt.strip()}


def make(args):
    deb = Path(args.deb)
    root = Path(args.root)
    shutil.rmtree(root, ignore_errors=True)
    result = subprocess.run([sys.executable, args.maker, args.recipe], capture_output=True,
                            text=True)
    sys.stdout.write(result.stdout + result.stderr)
    if result.returncode != 0:
        failures.append(f"the package maker failed ({result.returncode})")
        return
    check(deb.is_file(), f"no {deb.name} was made")
    if deb.is_file():
        root.mkdir(parents=True)
        run("dpkg-deb", "-x", str(deb), str(root))


def png_size(path):
    header = path.read_bytes()[:24]
    if header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", header[16:24])


def check_gzip(path, name):
    """Compressed at most (-9) and without name or time stamp (-n), as lintian wants."""
    header = path.read_bytes()[:10]
    check(header[:3] == b"\x1f\x8b\x08", f"{name} is not gzip")
    flags, mtime, extra = header[3], struct.unpack("<I", header[4:8])[0], header[8]
    check(flags & 0x08 == 0, f"{name} keeps the original file name")
    check(mtime == 0, f"{name} keeps a time stamp")
    check(extra == 2, f"{name} is not compressed with -9")


def contents(args):
    deb = args.deb
    root = Path(args.root)
    check(Path(deb).name == f"steamcalc_{args.version}_{args.arch}.deb",
          f"package file named {Path(deb).name}")

    listed = {}
    for line in run("dpkg-deb", "-c", deb).splitlines():
        # drwxr-xr-x root/root 0 2026-01-01 00:00 ./usr/bin/
        mode, owner, _, _, _, path = line.split(None, 5)
        check(owner == "root/root", f"{path} owned by {owner}")
        path, _, link = path.removeprefix("./").partition(" -> ")
        if mode.startswith("d"):
            check(mode == "drwxr-xr-x", f"folder {path} has mode {mode}")
        elif mode.startswith("l"):
            check(LINKS.get(path) == link, f"unexpected link {path} -> {link}")
            LINKS.pop(path, None)
        else:
            check(mode[0] == "-", f"{path} is not a plain file ({mode})")
            listed[path] = mode
    for path in LINKS:
        failures.append(f"missing link {path}")
    for path in sorted(set(listed) - set(EXPECTED_FILES)):
        failures.append(f"unexpected file {path}")
    for path, mode in sorted(EXPECTED_FILES.items()):
        if path not in listed:
            failures.append(f"missing file {path}")
            continue
        want = "-rwxr-xr-x" if mode == 0o755 else "-rw-r--r--"
        check(listed[path] == want, f"{path} has mode {listed[path]}, not {want}")

    fields = {"Package": "steamcalc", "Version": args.version, "Architecture": args.arch,
              "Section": "science", "Priority": "optional"}
    for field, want in fields.items():
        got = run("dpkg-deb", "-f", deb, field).strip()
        check(got == want, f"control field {field} is {got!r}, not {want!r}")
    maintainer = run("dpkg-deb", "-f", deb, "Maintainer").strip()
    check(re.fullmatch(r"[^<>]+ <[^@<>\s]+@[^@<>\s]+\.[a-z]+>", maintainer),
          f"Maintainer {maintainer!r} is not a name with an address")
    description = run("dpkg-deb", "-f", deb, "Description").rstrip("\n").split("\n")
    check(description[0] == "Steam flow calculator for differential-pressure meters",
          f"Description starts {description[0]!r}")
    check(len(description) >= 3, "Description has no extended text")
    for line in description[1:]:
        check(line.startswith(" ") and len(line) <= 80,
              f"Description line {line!r} is not indented or longer than 80 columns")

    depends = depends_names(deb)
    for name in RUNTIME_DEPENDS + LINKED_DEPENDS:
        check(name in depends, f"Depends lacks {name}")
    for name in FORBIDDEN_DEPENDS:
        check(name not in depends, f"Depends names {name}")

    if not root.is_dir():
        failures.append(f"{root} is missing: the package was not unpacked")
        return
    for n in ICON_SIZES:
        icon = root / f"usr/share/icons/hicolor/{n}x{n}/apps/steamcalc.png"
        if icon.is_file():
            check(png_size(icon) == (n, n), f"{icon.relative_to(root)} is {png_size(icon)}")
    entry = root / "usr/share/applications/steamcalc.desktop"
    if entry.is_file():
        lines = entry.read_text(encoding="utf-8").splitlines()
        check("Exec=steamcalc" in lines and "Icon=steamcalc" in lines,
              "the desktop entry does not start the packaged program with its icon")

    changelog = root / "usr/share/doc/steamcalc/changelog.gz"
    if changelog.is_file():
        check_gzip(changelog, "changelog.gz")
        first = gzip.decompress(changelog.read_bytes()).decode("utf-8").splitlines()[0]
        check(first.startswith(f"steamcalc ({args.version}) "),
              f"the changelog's latest entry is {first!r}, not version {args.version}")
    manual = root / "usr/share/man/man1/steamcalc.1.gz"
    if manual.is_file():
        check_gzip(manual, "steamcalc.1.gz")
    metainfo = root / METAINFO
    if metainfo.is_file():
        text = metainfo.read_text(encoding="utf-8")
        check(f'<release version="{args.version}"' in text,
              f"the metainfo lists no release {args.version}")


def owners(file):
    """The packages that install `file`, as dpkg knows them."""
    found = subprocess.run(["dpkg-query", "-S", file], capture_output=True, text=True).stdout
    for line in found.splitlines():
        packages, _, path = line.rpartition(": ")
        if path == file:
            return {p.strip().split(":")[0] for p in packages.split(",")}
    return set()


def version_key(version):
    return tuple(int(part) for part in version.split("."))


def provided_by(soname):
    """The packages that install a library of that name, for any CPU: a cross package's
    name (libc6-arm64-cross) counts as the package it repackages."""
    found = subprocess.run(["dpkg-query", "-S", f"*/{soname}"], capture_output=True,
                           text=True).stdout
    names = set()
    for line in found.splitlines():
        packages, _, path = line.rpartition(": ")
        if Path(path).name == soname:
            names |= {re.sub(r"-(amd64|arm64)-cross$", "", p.strip().split(":")[0])
                      for p in packages.split(",")}
    return names


def elf_report(path):
    return run("readelf", "-d", "-V", "-W", str(path))


def floor(args):
    root = Path(args.root)
    prefix = (root / PREFIX).resolve()
    depends = depends_names(args.deb)
    floor_version = version_key(args.glibc)
    elves = [p for p in sorted(root.rglob("*")) if p.is_file() and not p.is_symlink()
             and p.read_bytes()[:4] == ELF_MAGIC]
    # Planted ones, read as if the package held them.
    elves += [Path(p).resolve() for p in args.plant]
    check(len(elves) >= 7, f"only {len(elves)} ELF files in the package")
    shipped = {p.name for p in elves}
    providers = {}
    for elf in elves:
        name = elf.relative_to(root) if elf.is_relative_to(root.resolve()) else elf.name
        report = elf_report(elf)
        for version in sorted(set(re.findall(r"Name: (GLIBC_[0-9.]+)", report))):
            check(version_key(version.removeprefix("GLIBC_")) <= floor_version,
                  f"{name} needs {version}, above GLIBC_{args.glibc}")
        for version in sorted(set(re.findall(r"Name: ((?:GLIBCXX|CXXABI)_[0-9.]+)", report))):
            failures.append(f"{name} needs {version}")
        for soname in re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", report):
            if soname in shipped:
                continue
            if soname not in providers:
                providers[soname] = provided_by(soname)
            check(providers[soname] & depends,
                  f"{name} needs {soname}, which comes from "
                  f"{', '.join(sorted(providers[soname])) or 'no package known'}, not in Depends")
        for paths in re.findall(r"\((?:RUNPATH|RPATH)\)\s+Library r(?:un)?path: \[([^\]]*)\]",
                                report):
            for entry in paths.split(":"):
                inside = entry.startswith("$ORIGIN") and (
                    elf.parent / entry.replace("$ORIGIN", ".", 1)).resolve().is_relative_to(prefix)
                check(inside, f"{name} has the RUNPATH {entry!r}, which leaves /{PREFIX}")
    print(f"{len(elves)} ELF files read; libraries from Depends: "
          + ", ".join(f"{s} ({'/'.join(sorted(p))})" for s, p in sorted(providers.items())))


def runtime(args):
    depends = depends_names(args.deb)
    files = list(args.files)
    for family in args.font:
        found = run("fc-list", f":family={family}", "file").splitlines()
        check(found, f"no font of the family {family} on this machine")
        files += [line.rstrip(": ") for line in found[:1]]
    for file in files:
        if not Path(file).is_file():
            failures.append(f"{file} is not on this machine")
            continue
        names = owners(file)
        check(names & depends, f"{file} comes from {', '.join(sorted(names))}, not in Depends")


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="task", required=True)
    p = sub.add_parser("make")
    p.add_argument("--maker", required=True)
    p.add_argument("--recipe", required=True)
    p.add_argument("--deb", required=True)
    p.add_argument("--root", required=True)
    p = sub.add_parser("contents")
    p.add_argument("--deb", required=True)
    p.add_argument("--root", required=True)
    p.add_argument("--version", required=True)
    p.add_argument("--arch", required=True)
    p = sub.add_parser("floor")
    p.add_argument("--deb", required=True)
    p.add_argument("--root", required=True)
    p.add_argument("--glibc", default="2.28")
    p.add_argument("--plant", action="append", default=[])
    p = sub.add_parser("runtime")
    p.add_argument("--deb", required=True)
    p.add_argument("--font", action="append", default=[])
    p.add_argument("files", nargs="*")
    args = parser.parse_args()
    {"make": make, "contents": contents, "floor": floor, "runtime": runtime}[args.task](args)
    for message in failures:
        print(f"FAIL: {message}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
