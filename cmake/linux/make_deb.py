#!/usr/bin/env python3
"""Makes steamcalc_<version>_<arch>.deb from a build of the linux-<arch> preset: the
program's install (prefix /opt/steamcalc, its shared data moved to /usr/share), the Qt it was
built against with its xcb plugin and Chinese catalogue, a /usr/bin link, the copyright of
everything shipped, the control file and md5sums.

    make_deb.py RECIPE.json

RECIPE.json is written by cmake/package-deb.cmake at configure time.
"""

import hashlib
import json
import os
import shutil
import subprocess
import sys
from pathlib import Path

PREFIX = "opt/steamcalc"


def run(*command, **kwargs):
    subprocess.run(command, check=True, **kwargs)


def indented(text):
    """Text as the continuation lines of a control or copyright field."""
    return "\n".join(" " + line if line.strip() else " ." for line in text.splitlines())


def copyright_text(recipe):
    """The project's copyright file, then one paragraph for what Qt's builds are made of and
    one for its catalogue, each quoting its Debian copyright file whole."""
    own = Path(recipe["copyright"]).read_text(encoding="utf-8").rstrip("\n")
    qt = Path(recipe["qt_copyright"]).read_text(encoding="utf-8")
    source = Path(recipe["qt_source"]).read_text(encoding="utf-8").strip()
    catalogue = Path(recipe["catalogue_copyright"]).read_text(encoding="utf-8")
    return f"""{own}

Files: {PREFIX}/lib/* {PREFIX}/plugins/*
Copyright: The Qt Company Ltd. and the other holders named below
License: LGPL-3 or GPL-2
Comment: Qt {recipe["qt_version"]}, built from {source.splitlines()[0].strip()}:
{indented(source)}
 .
 That package's copyright file, as it is:
 .
{indented(qt)}

Files: {PREFIX}/translations/*
Copyright: The Qt Company Ltd.
License: GPL-3 with Qt-1.0 exception
Comment: qtbase_zh_CN.qm from Debian's qttranslations5-l10n, whose copyright file,
 as it is, follows:
 .
{indented(catalogue)}

License: LGPL-3
 On Debian systems, the complete text of the GNU Lesser General Public License
 version 3 can be found in "/usr/share/common-licenses/LGPL-3".

License: GPL-2
 On Debian systems, the complete text of the GNU General Public License version 2
 can be found in "/usr/share/common-licenses/GPL-2".

License: GPL-3 with Qt-1.0 exception
 On Debian systems, the complete text of the GNU General Public License version 3
 can be found in "/usr/share/common-licenses/GPL-3"; the Qt exception is quoted in
 the copyright file above.
"""


def main():
    recipe = json.loads(Path(sys.argv[1]).read_text(encoding="utf-8"))
    deb = Path(recipe["deb"])
    root = Path(recipe["staging"])
    shutil.rmtree(root, ignore_errors=True)
    deb.unlink(missing_ok=True)
    run(recipe["cmake"], "--install", recipe["build_dir"], "--strip",
        env=dict(os.environ, DESTDIR=str(root)))
    opt = root / PREFIX
    # Menus, icons, AppStream, the manual and the docs live where every desktop looks.
    (root / "usr").mkdir(exist_ok=True)
    shutil.move(str(opt / "share"), str(root / "usr/share"))

    strip = [recipe["strip"], "--strip-unneeded", "--remove-section=.comment",
             "--remove-section=.note"]
    qt = Path(recipe["qt_prefix"])
    for name in recipe["qt_files"]:
        target = opt / name
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(qt / name, target)
        target.chmod(0o644)
        run(*strip, str(target))
    catalogue = opt / "translations/qtbase_zh_CN.qm"
    catalogue.parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(recipe["catalogue"], catalogue)
    catalogue.chmod(0o644)
    # Between top-level folders a link is absolute, as Debian's policy wants.
    (root / "usr/bin").mkdir(parents=True, exist_ok=True)
    (root / "usr/bin/steamcalc").symlink_to(f"/{PREFIX}/bin/steamcalc")

    doc = root / "usr/share/doc/steamcalc"
    (doc / "copyright").write_text(copyright_text(recipe), encoding="utf-8")
    overrides = root / "usr/share/lintian/overrides/steamcalc"
    overrides.parent.mkdir(parents=True, exist_ok=True)
    overrides.write_text("".join(f"steamcalc: {tag}\n" for tag in recipe["lintian_overrides"]))

    files = sorted(p for p in root.rglob("*") if p.is_file() and not p.is_symlink())
    for path in root.rglob("*"):
        if path.is_dir():
            path.chmod(0o755)
    size_kib = sum((p.stat().st_size + 1023) // 1024 for p in files) + len(
        [p for p in root.rglob("*") if p.is_dir() or p.is_symlink()])
    control = root / "DEBIAN"
    control.mkdir()
    description = recipe["description"].strip().splitlines()
    fields = [
        ("Package", "steamcalc"), ("Version", recipe["version"]),
        ("Architecture", recipe["arch"]), ("Maintainer", recipe["maintainer"]),
        ("Installed-Size", str(size_kib)), ("Depends", ", ".join(recipe["depends"])),
        ("Recommends", ", ".join(recipe["recommends"])), ("Section", recipe["section"]),
        ("Priority", recipe["priority"]), ("Homepage", recipe["homepage"]),
        ("Description", recipe["summary"] + "\n" + indented("\n".join(description))),
    ]
    (control / "control").write_text(
        "".join(f"{name}: {value}\n" for name, value in fields if value), encoding="utf-8")
    with open(control / "md5sums", "w", encoding="utf-8") as sums:
        for path in files:
            digest = hashlib.md5(path.read_bytes()).hexdigest()
            sums.write(f"{digest}  {path.relative_to(root)}\n")
    (control / "md5sums").chmod(0o644)
    (control / "control").chmod(0o644)
    # xz: bullseye's dpkg, and so UOS's and Kylin's, cannot open zstd.
    run("dpkg-deb", "--root-owner-group", "-Zxz", "--build", str(root), str(deb),
        stdout=subprocess.DEVNULL)
    print(f"made {deb} ({deb.stat().st_size / 1e6:.1f} MB, installs {size_kib / 1024:.1f} MiB)")


if __name__ == "__main__":
    main()
