#!/usr/bin/python3
"""The Windows installer under wine, run silently as a deployment tool runs it. Each sequence
has a wine prefix and a private X server of its own; the registry is read with `wine reg
export` (UTF-16: `reg query` prints Chinese as ??), shortcuts from their .lnk files.

    installer_e2e.py install SETUP ZIP VERSION
        /D= below a regular file fails and writes nothing; a silent install lands the zip's
        files in Program Files, with the Start-menu shortcut and the uninstall entry; the
        program started from the shortcut's target solves the worked request and ends by 退出;
        an install while it runs stops; the silent uninstall leaves nothing
    installer_e2e.py upgrade OLD_SETUP SETUP ZIP VERSION
        an older version in a chosen folder, then this one: one entry, no old file; the
        older installer again stops
    installer_e2e.py screenshot SETUP PNG
        the installer's first page as a picture
"""

import os
import re
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_e2e import (FONT_REPLACEMENTS, Session, check_equal, exit_by_button,  # noqa: E402
                      run_session, solve_worked_flow, wait_for)

UNINSTALL = r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall"
KEY = UNINSTALL + r"\steamcalc"
DEFAULT_FOLDER = r"C:\Program Files\STEAM计算"
START_MENU_SHORTCUT = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\STEAM计算.lnk"
DESKTOP_SHORTCUT = r"C:\users\Public\Desktop\STEAM计算.lnk"
# The file only the older installer of the upgrade test brings (tests/windows/old-version).
OLD_ONLY_FILE = "旧版本.txt"

# The installer's exit codes (ui/windows/NSIS.template.in).
EXIT_NEWER_INSTALLED = 4
EXIT_FOLDER = 5
EXIT_RUNNING = 7


class InstallerSession(Session):
    def __init__(self, work):
        super().__init__(work)
        self.drive_c = os.path.join(work, "prefix", "drive_c")

    def unix_path(self, windows):
        if not windows.upper().startswith("C:\\"):
            raise AssertionError(f"not a path on C: {windows!r}")
        return os.path.join(self.drive_c, *[part for part in windows[3:].split("\\") if part])

    def setup(self, setup, *args):
        """Runs an installer; its exit code and how long it took."""
        began = time.monotonic()
        done = self.run("wine", setup, *args, check=False, timeout=180)
        return done.returncode, time.monotonic() - began

    def uninstall_entries(self, view=64):
        """The uninstall entries of one registry view, 32 or 64: {key name: {value name: str,
        or int for a REG_DWORD}}. Named, as where wine32 is installed plain `wine reg` is the
        32-bit reg.exe, which reads the 32-bit view alone."""
        exported = os.path.join(self.work, "uninstall.reg")
        self.run("wine", "reg", "export", UNINSTALL, "Z:" + exported.replace("/", "\\"), "/y",
                 f"/reg:{view}")
        with open(exported, encoding="utf-16") as reg:
            text = reg.read()
        entries, values = {}, None
        for line in text.splitlines():
            key = re.fullmatch(r"\[(.*)\]", line)
            if key:
                name = key.group(1)
                values = entries.setdefault(name[len(UNINSTALL) + 1:], {}) \
                    if name.startswith(UNINSTALL + "\\") else None
                continue
            value = re.fullmatch(r'"((?:[^"\\]|\\.)*)"=(.*)', line)
            if values is None or not value:
                continue
            data = value.group(2)
            if data.startswith('"'):
                data = re.sub(r"\\(.)", r"\1", data[1:-1])
            elif data.startswith("dword:"):
                data = int(data[6:], 16)
            values[value.group(1)] = data
        return entries

    def wait_for_wine(self):
        """The uninstaller returns while a copy of it goes on; the server ends after it."""
        self.run("wineserver", "-w", timeout=120)


def zip_files(zip_path):
    """The zip's files, by their path inside its one folder, with their bytes."""
    with zipfile.ZipFile(zip_path) as archive:
        return {name.split("/", 1)[1]: archive.read(name) for name in archive.namelist()
                if not name.endswith("/")}


def folder_files(folder):
    files = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as file:
                files[os.path.relpath(path, folder).replace(os.sep, "/")] = file.read()
    return files


def tree(folder):
    """Every file and folder below folder, with the size of each file."""
    found = {}
    for root, folders, names in os.walk(folder):
        for name in folders:
            found[os.path.relpath(os.path.join(root, name), folder)] = None
        for name in names:
            path = os.path.join(root, name)
            found[os.path.relpath(path, folder)] = os.lstat(path).st_size
    return found


def check_unchanged(what, before, after):
    changed = sorted(name for name in set(before) | set(after)
                     if before.get(name, -1) != after.get(name, -1))
    if changed:
        raise AssertionError(f"{what}: changed {changed}")
    print(f"ok: {what}: the same {len(after)} files and folders")


def check_installed_files(session, folder, expected):
    """Exactly the zip's files and the uninstaller, each the zip's bytes."""
    installed = folder_files(session.unix_path(folder))
    wanted = set(expected) | {"uninstall.exe"}
    if set(installed) != wanted:
        raise AssertionError(f"installed files: missing {sorted(wanted - set(installed))}, "
                             f"extra {sorted(set(installed) - wanted)}")
    differing = [name for name in expected if installed[name] != expected[name]]
    if differing:
        raise AssertionError(f"installed files that differ from the zip's: {differing}")
    print(f"ok: {len(installed)} files in {folder}, the zip's and uninstall.exe")


def read_shortcut(path):
    """Target, working folder, icon and icon index of a shell link (.lnk) as wine writes it.
    The target comes from the link's item list, whose items carry the Unicode names; its
    other copy (LinkInfo) is in the ANSI code page, where Chinese is lost."""
    with open(path, "rb") as file:
        data = file.read()
    header, flags, icon_index = (int.from_bytes(data[0:4], "little"),
                                 int.from_bytes(data[0x14:0x18], "little"),
                                 int.from_bytes(data[0x38:0x3C], "little", signed=True))
    if header != 0x4C or not flags & 0x01 or not flags & 0x80:
        raise AssertionError(f"{path}: no Unicode shell link with an item list")
    size = int.from_bytes(data[0x4C:0x4E], "little")
    items, position = data[0x4E:0x4E + size], 0x4E + size
    parts = []
    while True:
        item_size = int.from_bytes(items[:2], "little")
        if item_size == 0:
            break
        item, items = items[2:item_size], items[item_size:]
        kind = item[0]
        if kind & 0x70 == 0x20:  # a drive: "C:\"
            parts.append(item[1:item[1:].index(0) + 1].decode("ascii").rstrip("\\"))
        elif kind & 0x70 == 0x30:  # a folder or file: the ANSI name, then wine's Unicode one
            end = item.index(0, 12) + 1
            extra = item[end + (end & 1):]
            name = extra[20:]
            name = name[:next(i for i in range(0, len(name), 2) if name[i:i + 2] == b"\0\0")]
            parts.append(name.decode("utf-16-le"))
    if flags & 0x02:  # LinkInfo
        position += int.from_bytes(data[position:position + 4], "little")
    strings = {}
    for bit, what in [(0x04, "name"), (0x08, "relative path"), (0x10, "working folder"),
                      (0x20, "arguments"), (0x40, "icon")]:
        if flags & bit:
            count = int.from_bytes(data[position:position + 2], "little")
            strings[what] = data[position + 2:position + 2 + 2 * count].decode(
                "utf-16-le").rstrip("\0")
            position += 2 + 2 * count
    return {"target": "\\".join(parts), "working folder": strings.get("working folder"),
            "icon": strings.get("icon"), "icon index": icon_index}


def check_shortcut(session, folder):
    program = folder + r"\steamcalc.exe"
    shortcut = read_shortcut(session.unix_path(START_MENU_SHORTCUT))
    check_equal("Start-menu shortcut", shortcut,
                {"target": program, "working folder": folder, "icon": program,
                 "icon index": 0})
    if os.path.exists(session.unix_path(DESKTOP_SHORTCUT)):
        raise AssertionError("a silent install made the desktop shortcut, which is off")
    return shortcut


def check_entry(session, folder, version):
    entries = session.uninstall_entries()
    ours = {name: values for name, values in entries.items()
            if values.get("DisplayName") == "STEAM计算"}
    check_equal("uninstall entries named STEAM计算", sorted(ours), ["steamcalc"])
    values = dict(ours["steamcalc"])
    estimated = values.pop("EstimatedSize", None)
    check_equal("uninstall entry", values, {
        "DisplayName": "STEAM计算",
        "DisplayVersion": version,
        "Publisher": "澄岚",
        "DisplayIcon": folder + r"\steamcalc.exe,0",
        "InstallLocation": folder,
        "UninstallString": f'"{folder}\\uninstall.exe"',
        "QuietUninstallString": f'"{folder}\\uninstall.exe" /S',
        "NoModify": 1,
        "NoRepair": 1,
    })
    files = folder_files(session.unix_path(folder))
    kib = sum(len(data) for data in files.values()) / 1024
    if not isinstance(estimated, int) or abs(estimated - kib) > len(files):
        raise AssertionError(f"EstimatedSize {estimated!r}, the files take {kib:.0f} KiB")
    print(f"ok: EstimatedSize {estimated} KiB (REG_DWORD)")
    return ours["steamcalc"]


def check_no_entry(session):
    entries = session.uninstall_entries()
    left = [name for name, values in entries.items()
            if name == "steamcalc" or values.get("DisplayName") == "STEAM计算"]
    check_equal("uninstall entries left", left, [])


def sequence_install(session, setup, zip_path, version):
    expected = zip_files(zip_path)

    # A folder that cannot be made: the installer stops before it writes anything.
    blocker = os.path.join(session.drive_c, "blocker")
    with open(blocker, "w") as file:
        file.write("a regular file where the chosen folder's parent would be\n")
    before = tree(session.drive_c)
    code, _ = session.setup(setup, "/S", r"/D=C:\blocker\STEAM计算")
    check_equal("exit code for /D= below a regular file", code, EXIT_FOLDER)
    check_unchanged("drive C: after the failed install", before, tree(session.drive_c))
    check_no_entry(session)

    code, seconds = session.setup(setup, "/S")
    check_equal("exit code of the silent install", code, 0)
    print(f"ok: silent install took {seconds:.1f} s")
    check_installed_files(session, DEFAULT_FOLDER, expected)
    shortcut = check_shortcut(session, DEFAULT_FOLDER)
    entry = check_entry(session, DEFAULT_FOLDER, version)

    session.start_program(session.unix_path(shortcut["working folder"]), shortcut["target"])
    solve_worked_flow(session)
    # Installing while the program runs: stopped, and nothing changed.
    before = tree(session.unix_path(DEFAULT_FOLDER))
    code, _ = session.setup(setup, "/S")
    check_equal("exit code of an install while the program runs", code, EXIT_RUNNING)
    check_unchanged("installed folder after it", before, tree(session.unix_path(DEFAULT_FOLDER)))
    exit_by_button(session)
    # The program's process is gone, but wine is still tearing down its desktop and services;
    # an uninstaller started meanwhile once failed to start its temporary copy (exit code 2).
    # Wait for the server to end, as a machine where the program has ended would be.
    session.wait_for_wine()

    quiet = re.fullmatch(r'"([^"]+)" (.*)', entry["QuietUninstallString"])
    began = time.monotonic()
    session.run("wine", quiet.group(1), *quiet.group(2).split(), timeout=120)
    session.wait_for_wine()
    print(f"ok: silent uninstall took {time.monotonic() - began:.1f} s, "
          "until the wine server ended")
    check_equal("installed folder left", os.path.exists(session.unix_path(DEFAULT_FOLDER)),
                False)
    check_equal("Start-menu shortcut left",
                os.path.exists(session.unix_path(START_MENU_SHORTCUT)), False)
    check_no_entry(session)


def sequence_upgrade(session, old_setup, setup, zip_path, version):
    expected = zip_files(zip_path)
    folder = r"C:\应用\STEAM计算"

    code, _ = session.setup(old_setup, "/S", "/D=" + folder)
    check_equal("exit code of the older version's install", code, 0)
    old_entry = session.uninstall_entries().get("steamcalc", {})
    check_equal("older version's entry", old_entry.get("DisplayVersion"), "0.9")
    if not os.path.exists(os.path.join(session.unix_path(folder), OLD_ONLY_FILE)):
        raise AssertionError(f"the older version did not bring {OLD_ONLY_FILE}")

    # No /D=: the installed copy's folder is the default.
    code, seconds = session.setup(setup, "/S")
    check_equal("exit code of the upgrade", code, 0)
    print(f"ok: silent upgrade over 0.9 took {seconds:.1f} s")
    check_installed_files(session, folder, expected)
    check_shortcut(session, folder)
    check_entry(session, folder, version)
    check_equal("default folder made by the upgrade",
                os.path.exists(session.unix_path(DEFAULT_FOLDER)), False)

    # The older installer over the newer copy: stopped, nothing changed.
    before = tree(session.unix_path(folder))
    code, _ = session.setup(old_setup, "/S")
    check_equal("exit code of the older installer over the newer copy", code,
                EXIT_NEWER_INSTALLED)
    check_unchanged("installed folder after it", before, tree(session.unix_path(folder)))
    check_entry(session, folder, version)


def screenshot(session, setup, png):
    # The installer's pages ask for SimSun by its Chinese name (NSIS's Chinese language file).
    session.prepare_prefix({"宋体": FONT_REPLACEMENTS["SimSun"]})
    session.start(["wine", setup], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = wait_for("the installer", lambda: session.windows_named("STEAM计算 安装"))[0]
    time.sleep(2)  # let it paint
    session.run("import", "-window", window, "png:" + png)
    print("wrote", png)


def main():
    counts = {"install": 5, "upgrade": 6, "screenshot": 4}
    if len(sys.argv) < 2 or counts.get(sys.argv[1]) != len(sys.argv):
        sys.exit(__doc__)
    task, args = sys.argv[1], sys.argv[2:]
    session = InstallerSession(tempfile.mkdtemp(prefix="steamcalc-installer-"))

    def steps():
        session.start_x_server()
        if task == "screenshot":
            screenshot(session, *args)
            return
        began = time.monotonic()
        session.prepare_prefix()
        print(f"ok: wine prefix made in {time.monotonic() - began:.1f} s")
        if task == "install":
            sequence_install(session, *args)
        else:
            sequence_upgrade(session, *args)

    return run_session(session, steps)


if __name__ == "__main__":
    sys.exit(main())
