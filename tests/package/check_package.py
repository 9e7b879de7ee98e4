#!/usr/bin/env python3
"""Makes the Debian package with cpack and checks it without installing it.

  check_package.py make --cpack CPACK --build-dir DIR --deb FILE --root DIR
      cpack -G DEB into the build folder, then the package unpacked into --root
  check_package.py contents --deb FILE --root DIR --version V --arch A
      the file list, owners and modes, the control fields, icon sizes, compressed docs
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

# Every file the package holds, with its mode; nothing else may be in it.
EXPECTED_FILES = {
    "usr/bin/steamcalc": 0o755,
    "usr/share/applications/steamcalc.desktop": 0o644,
    METAINFO: 0o644,
    "usr/share/doc/steamcalc/changelog.gz": 0o644,
    "usr/share/doc/steamcalc/copyright": 0o644,
    "usr/share/man/man1/steamcalc.1.gz": 0o644,
    **{f"usr/share/icons/hicolor/{n}x{n}/apps/steamcalc.png": 0o644 for n in ICON_SIZES},
}

# Not found by the shared-library scan, since the program does not link them.
RUNTIME_DEPENDS = ("qt6-translations-l10n", "fonts-noto-cjk", "fonts-wqy-microhei")
# Found by it; a scan that silently fails gives none of them.
LINKED_DEPENDS = ("libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6")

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
    deb.unlink(missing_ok=True)
    shutil.rmtree(root, ignore_errors=True)
    result = subprocess.run([args.cpack, "-G", "DEB", "--config",
                             str(Path(args.build_dir) / "CPackConfig.cmake"),
                             "-B", args.build_dir], capture_output=True, text=True)
    sys.stdout.write(result.stdout + result.stderr)
    if result.returncode != 0:
        failures.append(f"cpack failed ({result.returncode})")
        return
    check(deb.is_file(), f"cpack did not make {deb.name}")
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
        path = path.removeprefix("./").split(" -> ")[0]
        if mode.startswith("d"):
            check(mode == "drwxr-xr-x", f"folder {path} has mode {mode}")
        else:
            check(mode[0] == "-", f"{path} is not a plain file ({mode})")
            listed[path] = mode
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
    p.add_argument("--cpack", required=True)
    p.add_argument("--build-dir", required=True)
    p.add_argument("--deb", required=True)
    p.add_argument("--root", required=True)
    p = sub.add_parser("contents")
    p.add_argument("--deb", required=True)
    p.add_argument("--root", required=True)
    p.add_argument("--version", required=True)
    p.add_argument("--arch", required=True)
    p = sub.add_parser("runtime")
    p.add_argument("--deb", required=True)
    p.add_argument("--font", action="append", default=[])
    p.add_argument("files", nargs="*")
    args = parser.parse_args()
    {"make": make, "contents": contents, "runtime": runtime}[args.task](args)
    for message in failures:
        print(f"FAIL: {message}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
