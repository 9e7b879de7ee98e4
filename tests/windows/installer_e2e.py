#!/usr/bin/python3
r"""The Windows installer under wine, run silently as a deployment tool runs it. Each sequence
has a wine prefix and a private X server of its own; the registry is read by exporting one
view at a time, /reg:32 or /reg:64 (UTF-16; a query prints Chinese as ??), shortcuts from their
.lnk files.

    installer_e2e.py install SETUP ZIP VERSION
        /D= below a regular file fails and writes nothing; a silent install lands the zip's
        files in Program Files, with the Start-menu shortcut and the uninstall entry; the
        program started from the shortcut's target solves the worked request and ends by 退出;
        an install while it runs stops; the silent uninstall leaves nothing
    installer_e2e.py upgrade OLD_SETUP SETUP ZIP VERSION
        an older version in a chosen folder, then this one: one entry, no old file; the
        older installer again stops
    installer_e2e.py edges SETUP ZIP VERSION
        /D= values that are no full folder path, and /S inside /D=: exit 5, nothing written; a
        quoted "/D=..." followed by /S; the parent folders an install made go with the
        uninstall, one that was there stays, as does one made with a person's file added; a
        folder that cannot be written stops, even root, and keeps the installed copy
    installer_e2e.py move SETUP_1_0 SETUP ZIP VERSION
        1.0 (64-bit, default folder) then this one: one entry, one shortcut, no file of 1.0,
        1.0's installer stops; 1.0 in a chosen folder is replaced there; below Windows 7 SP1
        (Vista, XP, 7 at build 7600) the installer stops with 8, at 7601 it installs
    installer_e2e.py pages SETUP ZIP VERSION WINDOW_TEXTS
        through the pages with the keyboard: each component's description, the finish page's
        run box, ticked, which starts the program; then /S, which starts nothing
    installer_e2e.py run_box SETUP WINDOW_TEXTS
        the finish page's run box starts the program through the shell, not from the
        elevated installer itself
    installer_e2e.py windows32 SETUP ZIP VERSION
        on 32-bit Windows: a silent install into Program Files, its entry, the uninstall
    installer_e2e.py foreign SETUP ZIP VERSION MARKER
        from C:\ with another program's C:\uninstall.exe: it neither runs nor goes; /D=C:\ and
        a folder with another program's DLLs: 5 at once, nothing written; the installed program
        loads no DLL or plugin from outside its folder and the Windows folder, though plugins
        wait in C:\plugins and beside the folder
    installer_e2e.py quiet SETUP ZIP VERSION
        the QuietUninstallString through cmd /c: 7 while the program runs, nothing removed;
        then 0 with the entry, folder and shortcut gone
    installer_e2e.py lengths SETUP ZIP VERSION
        /D= of 230 characters, the longest that works, one more and 300: the program starts
        and goes from the longest, the longer ones get 5 with nothing written; .. and a
        trailing dot resolved before the folder is made and recorded
    installer_e2e.py switches SETUP ZIP VERSION WINDOW_TEXTS
        /s and /d= as IT types them; /? and /help: the usage box, 0; /quiet and /LOG=: the box
        and 2, nothing with /S; never a page
    installer_e2e.py screenshot SETUP PNG
        the installer's first page as a picture
"""

import contextlib
import os
import re
import stat
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_e2e import (FONT_REPLACEMENTS, TIMEOUT, TITLE, Session,  # noqa: E402
                      check_equal, exit_by_button, run_session, solve_worked_flow, wait_for)

UNINSTALL = r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall"
DEFAULT_FOLDER = r"C:\Program Files (x86)\STEAM计算"
# 1.0's default folder, in the 64-bit Program Files.
FOLDER_1_0 = r"C:\Program Files\STEAM计算"
# The default on 32-bit Windows, whose one Program Files is the 32-bit programs'.
FOLDER_32_BIT_WINDOWS = r"C:\Program Files\STEAM计算"
START_MENU_SHORTCUT = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\STEAM计算.lnk"
DESKTOP_SHORTCUT = r"C:\users\Public\Desktop\STEAM计算.lnk"
# The file only the older installer of the upgrade test brings (tests/windows/old-version).
OLD_ONLY_FILE = "旧版本.txt"
# What only the 1.0 stand-in brings (tests/windows/installer-1.0/payload).
FILES_1_0 = {"steamcalc.exe", "platforms/qwindows.dll", "1.0版.txt"}
INSTALLER_TITLE = "STEAM计算 安装"
# The components page: each component's name and description.
COMPONENTS = [("STEAM计算", "STEAM计算 程序及其运行所需的全部文件，以及开始菜单中的快捷方式。"),
              ("桌面快捷方式", "在所有用户的桌面上放置 STEAM计算 的快捷方式。")]

# The installer's exit codes (ui/windows/NSIS.template.in).
EXIT_FAILED = 2
EXIT_NEWER_INSTALLED = 4
EXIT_FOLDER = 5
EXIT_RUNNING = 7
EXIT_OLD_WINDOWS = 8


class InstallerSession(Session):
    def __init__(self, work, windows_64=True):
        super().__init__(work)
        self.drive_c = os.path.join(work, "prefix", "drive_c")
        # A prefix made as 32-bit Windows has one registry view, the 32-bit one.
        self.views = (32, 64) if windows_64 else (32,)
        if not windows_64:
            self.env["WINEARCH"] = "win32"

    def unix_path(self, windows):
        if not windows.upper().startswith("C:\\"):
            raise AssertionError(f"not a path on C: {windows!r}")
        return os.path.join(self.drive_c, *[part for part in windows[3:].split("\\") if part])

    def setup(self, setup, *args, timeout=180, cwd=None):
        """Runs an installer, from folder cwd (a Unix path) if given; its exit code and how long
        it took. The local dates it ran on are kept for the entry's InstallDate."""
        self.install_dates = {time.strftime("%Y%m%d")}
        began = time.monotonic()
        code = subprocess.run(["wine", setup, *args], env=self.env, cwd=cwd,
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=timeout).returncode
        self.install_dates.add(time.strftime("%Y%m%d"))
        return code, time.monotonic() - began

    def uninstall_entries(self, view):
        """The uninstall entries of the registry's 32- or 64-bit view: {key name: {value name:
        str, or int for a REG_DWORD}}. Named, as where wine32 is installed plain `wine reg` is
        the 32-bit reg.exe, which reads the 32-bit view alone."""
        exported = os.path.join(self.work, f"uninstall-{view}.reg")
        view_option, target = f"/reg:{view}", "Z:" + exported.replace("/", "\\")
        self.wine("reg", "export", UNINSTALL, target, "/y", view_option)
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

    def both_views(self):
        return {view: self.uninstall_entries(view) for view in self.views}

    def wait_for_wine(self, timeout=120):
        """The uninstaller returns while a copy of it goes on; the server ends after it."""
        self.run("wineserver", "-w", timeout=timeout)

    def page(self, window_texts):
        """The installer's controls as window_texts prints them: [(class, checked, (left,
        top, right, bottom), text)]; empty while no installer window is open."""
        # Into a file: the wine server may start with this run and keep a pipe open.
        printed = os.path.join(self.work, "page.txt")
        with open(printed, "wb") as output:
            subprocess.run(["wine", window_texts, INSTALLER_TITLE], env=self.env,
                           stdin=subprocess.DEVNULL, stdout=output,
                           stderr=subprocess.DEVNULL, timeout=TIMEOUT, check=False)
        with open(printed, encoding="utf-8") as output:
            lines = output.read().splitlines()
        controls = []
        for line in lines:
            kind, checked, place, text = line.split("\t", 3)
            controls.append((kind, checked, tuple(int(n) for n in place.split(",")), text))
        return controls

    def window_process(self, window_texts, title):
        """(process id, parent process id) of the visible window whose title begins with
        title, as Windows numbers processes."""
        printed = os.path.join(self.work, "process.txt")
        with open(printed, "wb") as output:
            subprocess.run(["wine", window_texts, "--process", title], env=self.env,
                           stdin=subprocess.DEVNULL, stdout=output,
                           stderr=subprocess.DEVNULL, timeout=TIMEOUT, check=True)
        with open(printed, encoding="utf-8") as output:
            return tuple(int(n) for n in output.read().split())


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


def inside(folder, name):
    """A file's Windows path in folder, which may be a drive's root."""
    return folder.rstrip("\\") + "\\" + name


def check_installed_files(session, folder, expected):
    """The zip's files and the uninstaller, each the zip's bytes, and nothing else."""
    installed = folder_files(session.unix_path(folder))
    wanted = set(expected) | {"uninstall.exe"}
    if set(installed) != wanted:
        raise AssertionError(f"installed files: missing {sorted(wanted - set(installed))}, "
                             f"extra {sorted(set(installed) - wanted)}")
    differing = [name for name in expected if installed[name] != expected[name]]
    if differing:
        raise AssertionError(f"installed files that differ from the zip's: {differing}")
    print(f"ok: {len(installed)} files in {folder}, the zip's and uninstall.exe")
    return sum(len(data) for data in installed.values())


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
    program = inside(folder, "steamcalc.exe")
    shortcut = read_shortcut(session.unix_path(START_MENU_SHORTCUT))
    check_equal("Start-menu shortcut", shortcut,
                {"target": program, "working folder": folder, "icon": program,
                 "icon index": 0})
    if os.path.exists(session.unix_path(DESKTOP_SHORTCUT)):
        raise AssertionError("a silent install made the desktop shortcut, which is off")
    return shortcut


def check_entry(session, folder, version, expected, created=None):
    """The one entry, in the 32-bit view; on 64-bit Windows the 64-bit view holds only the
    hidden key that stops 1.0's installer. created: the outermost folder the install made
    above its own."""
    views = session.both_views()
    ours = {name: values for name, values in views[32].items()
            if values.get("DisplayName") == "STEAM计算"}
    check_equal("uninstall entries named STEAM计算, 32-bit view", sorted(ours), ["steamcalc"])
    if 64 in views:
        check_equal("the 64-bit view's key", views[64].get("steamcalc"),
                    {"DisplayVersion": version, "SystemComponent": 1})
    values = dict(ours["steamcalc"])
    estimated = values.pop("EstimatedSize", None)
    check_equal("InstallDate, the day of the install",
                values.pop("InstallDate", None) in session.install_dates, True)
    wanted = {
        "DisplayName": "STEAM计算",
        "DisplayVersion": version,
        "Publisher": "澄岚",
        "DisplayIcon": inside(folder, "steamcalc.exe") + ",0",
        "InstallLocation": folder,
        "UninstallString": f'"{inside(folder, "uninstall.exe")}" _?={folder}',
        "QuietUninstallString": f'"{inside(folder, "uninstall.exe")}" /S _?={folder}',
        "NoModify": 1,
        "NoRepair": 1,
    }
    if created:
        wanted["CreatedFolder"] = created
    check_equal("uninstall entry", values, wanted)
    kib = check_installed_files(session, folder, expected) / 1024
    if not isinstance(estimated, int) or abs(estimated - kib) > len(expected) + 1:
        raise AssertionError(f"EstimatedSize {estimated!r}, the files take {kib:.0f} KiB")
    print(f"ok: EstimatedSize {estimated} KiB (REG_DWORD)")
    return ours["steamcalc"]


def check_no_entry(session):
    for view, entries in session.both_views().items():
        left = [name for name, values in entries.items()
                if name == "steamcalc" or values.get("DisplayName") == "STEAM计算"]
        check_equal(f"uninstall entries left, {view}-bit view", left, [])


def run_string(session, command):
    """Runs a command line as the registry holds it through cmd /c, as a deployment tool does;
    its exit code. The line reaches cmd in a variable that cmd expands, as wine would quote
    and escape it as an argument."""
    return subprocess.run(["wine", "cmd", "/c", "%STEAMCALC_COMMAND%"],
                          env=dict(session.env, STEAMCALC_COMMAND=command),
                          stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, timeout=180).returncode


def uninstall(session, entry):
    """Runs the entry's QuietUninstallString and checks that it gives 0 with the
    entry and the shortcut gone; then waits for wine to end."""
    began = time.monotonic()
    code = run_string(session, entry["QuietUninstallString"])
    check_equal("exit code of the quiet uninstall", code, 0)
    check_no_entry(session)
    check_equal("Start-menu shortcut when it returned",
                os.path.exists(session.unix_path(START_MENU_SHORTCUT)), False)
    returned = time.monotonic() - began
    session.wait_for_wine()
    # The uninstaller's own file waits in the temporary folder for Windows' next start, which
    # removes it: wineboot stands in for that start.
    session.wine("wineboot")
    session.wait_for_wine()
    left = [path for path in tree(session.drive_c) if path.endswith("steamcalc-uninstall.exe")]
    check_equal("the uninstaller's file after the next start", left, [])
    print(f"ok: silent uninstall returned 0 after {returned:.1f} s")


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
    shortcut = check_shortcut(session, DEFAULT_FOLDER)
    entry = check_entry(session, DEFAULT_FOLDER, version, expected)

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

    uninstall(session, entry)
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
    old_entry = session.uninstall_entries(32).get("steamcalc", {})
    check_equal("older version's entry", old_entry.get("DisplayVersion"), "0.9")
    if not os.path.exists(os.path.join(session.unix_path(folder), OLD_ONLY_FILE)):
        raise AssertionError(f"the older version did not bring {OLD_ONLY_FILE}")

    # No /D=: the installed copy's folder is the default.
    code, seconds = session.setup(setup, "/S")
    check_equal("exit code of the upgrade", code, 0)
    print(f"ok: silent upgrade over 0.9 took {seconds:.1f} s")
    check_shortcut(session, folder)
    # C:\应用, which the older install made, is this one's to remove.
    check_entry(session, folder, version, expected, created=r"C:\应用")
    check_equal("default folder made by the upgrade",
                os.path.exists(session.unix_path(DEFAULT_FOLDER)), False)

    # The older installer over the newer copy: stopped, nothing changed.
    before = tree(session.unix_path(folder))
    code, _ = session.setup(old_setup, "/S")
    check_equal("exit code of the older installer over the newer copy", code,
                EXIT_NEWER_INSTALLED)
    check_unchanged("installed folder after it", before, tree(session.unix_path(folder)))
    check_entry(session, folder, version, expected, created=r"C:\应用")


# /D= values that are no folder to install into, each refused with 5 before anything is written:
# NSIS itself drops the characters Windows forbids (C:\a<b became C:\ab), / among them, and
# takes the rest of the line as the folder, so a /S after it was lost and a page waited.
REFUSED = [
    ("<", ["/S", r"/D=C:\新<旧"]),
    (">", ["/S", r"/D=C:\a>b"]),
    ('"', ["/S", r'/D=C:\a"b']),
    ("|", ["/S", r"/D=C:\a|b"]),
    ("?", ["/S", r"/D=C:\a?b"]),
    ("*", ["/S", r"/D=C:\a*b"]),
    (": after the drive", ["/S", r"/D=C:\a:b"]),
    ("/ for \\", ["/S", "/D=C:/STEAM计算"]),
    ("/ further on", ["/S", r"/D=C:\应用/STEAM计算"]),
    ("a relative path", ["/S", r"/D=应用\STEAM计算"]),
    ("no drive", ["/S", r"/D=\STEAM计算"]),
    ("no \\ after the drive", ["/S", r"/D=C:STEAM计算"]),
    ("an empty /D=", ["/S", "/D="]),
    ("/S after /D=, inside its value", [r"/D=C:\STEAM计算", "/S"]),
]


@contextlib.contextmanager
def unwritable(folder):
    """A folder no one may write into, root included: root's writes under wine pass a mode
    without w, not the immutable attribute."""
    if os.geteuid() == 0:
        subprocess.run(["chattr", "+i", folder], check=True)
        try:
            yield
        finally:
            subprocess.run(["chattr", "-i", folder], check=True)
    else:
        mode = os.stat(folder).st_mode
        os.chmod(folder, mode & ~(stat.S_IWUSR | stat.S_IWGRP | stat.S_IWOTH))
        try:
            yield
        finally:
            os.chmod(folder, mode)


def sequence_edges(session, setup, zip_path, version):
    expected = zip_files(zip_path)
    drive = session.drive_c

    for what, args in REFUSED:
        before = tree(drive)
        # A page would wait for a person: the short timeout catches it.
        code, _ = session.setup(setup, *args, timeout=60)
        check_equal(f"exit code for {' '.join(args)} ({what})", code, EXIT_FOLDER)
        check_unchanged("drive C: after it", before, tree(drive))
    check_no_entry(session)

    # A deployment tool quotes an argument with a space whole: "/D=C:\带 空格\STEAM计算" /S.
    folder = r"C:\带 空格\STEAM计算"
    code, _ = session.setup(setup, "/D=" + folder, "/S")
    check_equal('exit code for "/D=C:\\带 空格\\STEAM计算" /S', code, 0)
    entry = check_entry(session, folder, version, expected, created=r"C:\带 空格")
    uninstall(session, entry)
    check_equal("C:\\带 空格, made by the install, after the uninstall",
                os.path.exists(session.unix_path(r"C:\带 空格")), False)

    # A folder that was there stays, even when empty; the one the install made below it goes.
    os.mkdir(session.unix_path(r"C:\已有"))
    folder = r"C:\已有\新\STEAM计算"
    code, _ = session.setup(setup, "/S", "/D=" + folder)
    check_equal(f"exit code for /D={folder}", code, 0)
    entry = check_entry(session, folder, version, expected, created=r"C:\已有\新")
    uninstall(session, entry)
    check_equal("what is left in C:\\已有", os.listdir(session.unix_path(r"C:\已有")), [])

    # A person's file in a folder the install created stays, and so does that folder.
    folder = r"C:\新建\STEAM计算"
    code, _ = session.setup(setup, "/S", "/D=" + folder)
    check_equal(f"exit code for /D={folder}", code, 0)
    entry = check_entry(session, folder, version, expected, created=r"C:\新建")
    with open(os.path.join(session.unix_path(r"C:\新建"), "笔记.txt"), "w") as note:
        note.write("a person's note\n")
    uninstall(session, entry)
    check_equal("what is left in C:\\新建", os.listdir(session.unix_path(r"C:\新建")), ["笔记.txt"])

    # A folder that cannot be written: the installed copy, and an empty one of its own.
    code, _ = session.setup(setup, "/S")
    check_equal("exit code of the silent install", code, 0)
    installed = session.unix_path(DEFAULT_FOLDER)
    entries = session.both_views()
    before = tree(installed)
    with unwritable(installed):
        code, _ = session.setup(setup, "/S")
    check_equal("exit code for an installed folder that cannot be written", code, EXIT_FOLDER)
    check_unchanged("installed folder after it", before, tree(installed))
    check_equal("entries after it", session.both_views(), entries)
    empty = session.unix_path(r"C:\只读")
    os.mkdir(empty)
    with unwritable(empty):
        code, _ = session.setup(setup, "/S", r"/D=C:\只读")
    check_equal(r"exit code for /D=C:\只读, which cannot be written", code, EXIT_FOLDER)
    check_equal(r"what is in C:\只读", os.listdir(empty), [])
    check_equal("entries after it", session.both_views(), entries)


def unescape(match):
    return "\\" if match.group(1) == "\\" else chr(int(match.group(1), 16))


def sequence_foreign(session, setup, zip_path, version, marker):
    expected = zip_files(zip_path)
    drive = session.drive_c

    # Another program's uninstall.exe on the drive's root, and the installer started from there,
    # as deployment tools often do: with no copy installed, nothing is run or removed.
    stranger = os.path.join(drive, "uninstall.exe")
    with open(marker, "rb") as source, open(stranger, "wb") as copy:
        copy.write(source.read())
    code, _ = session.setup(setup, "/S", cwd=drive)
    check_equal("exit code of /S started from C:\\ with C:\\uninstall.exe", code, 0)
    session.wait_for_wine()
    check_equal("C:\\uninstall.exe run", os.path.exists(stranger + ".ran"), False)
    check_equal("C:\\uninstall.exe still there", os.path.exists(stranger), True)
    entry = check_entry(session, DEFAULT_FOLDER, version, expected)

    # Qt's plugins and DLLs come from the folder alone: one planted where Qt would look
    # without qt.conf (<folder>\..\plugins), one on the root, whose folders any user may make.
    style = expected["styles/qwindowsvistastyle.dll"]
    for planted in [os.path.join(drive, "plugins", "styles"),
                    os.path.join(os.path.dirname(session.unix_path(DEFAULT_FOLDER)), "plugins",
                                 "styles")]:
        os.makedirs(planted)
        with open(os.path.join(planted, "qwindowsvistastyle.dll"), "wb") as file:
            file.write(style)
    log = os.path.join(session.work, "loaddll.txt")
    quiet = session.env.get("WINEDEBUG")
    session.env["WINEDEBUG"] = "+loaddll"
    with open(log, "wb") as output:
        session.program = session.start(["wine", "steamcalc.exe"],
                                        cwd=session.unix_path(DEFAULT_FOLDER),
                                        stdout=subprocess.DEVNULL, stderr=output)
        session.env["WINEDEBUG"] = quiet
        session.window = wait_for("the window", lambda: session.windows_named(TITLE + " "))[0]
        exit_by_button(session)
    session.wait_for_wine()
    with open(log, encoding="utf-8", errors="replace") as output:
        # wine writes \\ for \ and \XXXX for a character past ASCII.
        loaded = [re.sub(r"\\(\\|[0-9a-fA-F]{4})", unescape, path)
                  for path in re.findall(r'Loaded L"([^"]+)"', output.read())]
    allowed = (DEFAULT_FOLDER.lower() + "\\", "c:\\windows\\")
    outside = sorted({path for path in loaded if not path.lower().startswith(allowed)})
    check_equal("DLLs and plugins loaded from outside the folder and Windows", outside, [])
    if not any(path.lower().endswith("\\styles\\qwindowsvistastyle.dll") for path in loaded):
        raise AssertionError(f"the style plugin was not loaded at all: {loaded}")
    print(f"ok: {len(set(loaded))} DLLs and plugins loaded, all from the folder or Windows")
    uninstall(session, entry)

    # The drive's root and a folder with another program's files: 5 at once, nothing written.
    other = os.path.join(drive, "OtherApp")
    os.mkdir(other)
    for name, data in [("Qt5Core.dll", b"another program's Qt"),
                       ("libstdc++-6.dll", b"another program's runtime"),
                       ("other.exe", b"another program")]:
        with open(os.path.join(other, name), "wb") as file:
            file.write(data)
    for args in [["/S", "/D=C:\\"], ["/S", "/D=C:\\OtherApp"], ["/S", "/D=C:\\OtherApp\\"]]:
        before = tree(drive)
        code, seconds = session.setup(setup, *args, timeout=60)
        check_equal(f"exit code for {' '.join(args)}", code, EXIT_FOLDER)
        check_unchanged("drive C: after it", before, tree(drive))
        print(f"ok: {' '.join(args)} ended with 5 in {seconds:.1f} s")
    check_no_entry(session)


def sequence_quiet(session, setup, zip_path, version):
    expected = zip_files(zip_path)
    code, _ = session.setup(setup, "/S")
    check_equal("exit code of the silent install", code, 0)
    entry = check_entry(session, DEFAULT_FOLDER, version, expected)

    # While the program runs: 7, and nothing removed.
    session.start_program(session.unix_path(DEFAULT_FOLDER))
    before, entries = tree(session.unix_path(DEFAULT_FOLDER)), session.both_views()
    code = run_string(session, entry["QuietUninstallString"])
    check_equal("exit code of the quiet uninstall while the program runs", code, EXIT_RUNNING)
    check_unchanged("installed folder after it", before, tree(session.unix_path(DEFAULT_FOLDER)))
    check_equal("entries after it", session.both_views(), entries)
    check_equal("Start-menu shortcut after it",
                os.path.exists(session.unix_path(START_MENU_SHORTCUT)), True)
    exit_by_button(session)
    session.wait_for_wine()

    uninstall(session, entry)
    check_equal("installed folder left", os.path.exists(session.unix_path(DEFAULT_FOLDER)),
                False)


# What Windows allows a full path: MAX_PATH, 260 characters with the closing zero.
MAX_PATH_LENGTH = 259


def folder_of_length(length):
    """A folder path on C: of exactly length characters, in parts Windows allows."""
    parts, left = [], length - len("C:\\")
    while left > 0:
        part = min(left, 60)
        if left - part == 1:  # no part of length 0 after a \\
            part -= 1
        parts.append("长" * part)
        left -= part + 1
    return "C:\\" + "\\".join(parts)


def sequence_lengths(session, setup, zip_path, version):
    expected = zip_files(zip_path)
    drive = session.drive_c
    longest = max(len(name) for name in set(expected) | {"uninstall.exe"})
    last = MAX_PATH_LENGTH - 1 - longest
    print(f"ok: the longest installed file path is {longest} characters: folders up to {last}")
    for length in sorted({230, last, last + 1, 300}):
        folder = folder_of_length(length)
        assert len(folder) == length
        before = tree(drive)
        code, _ = session.setup(setup, "/S", "/D=" + folder, timeout=120)
        if length > last:
            check_equal(f"exit code for a folder of {length} characters", code, EXIT_FOLDER)
            check_unchanged("drive C: after it", before, tree(drive))
            continue
        check_equal(f"exit code for a folder of {length} characters", code, 0)
        entry = check_entry(session, folder, version, expected, created=folder[:63])
        if length == last:
            session.start_program(session.unix_path(folder))
            exit_by_button(session)
            session.wait_for_wine()
            print(f"ok: the program started from a folder of {length} characters")
        uninstall(session, entry)
        check_equal("what is left of it", os.path.exists(session.unix_path(folder[:63])), False)

    # .. and a trailing dot, resolved before the folder is made and recorded.
    code, _ = session.setup(setup, "/S", r"/D=C:\外\..\STEAM计算.")
    check_equal(r"exit code for /D=C:\外\..\STEAM计算.", code, 0)
    check_equal(r"C:\外 made", os.path.exists(session.unix_path(r"C:\外")), False)
    entry = check_entry(session, r"C:\STEAM计算", version, expected)
    uninstall(session, entry)


def sequence_switches(session, setup, zip_path, version, window_texts):
    expected = zip_files(zip_path)
    drive = session.drive_c

    # /s and /d= as IT types them.
    code, _ = session.setup(setup, "/s")
    check_equal("exit code for /s", code, 0)
    uninstall(session, check_entry(session, DEFAULT_FOLDER, version, expected))
    folder = r"C:\Apps\X"
    code, _ = session.setup(setup, "/S", "/d=" + folder)
    check_equal(f"exit code for /S /d={folder}", code, 0)
    uninstall(session, check_entry(session, folder, version, expected, created=r"C:\Apps"))

    # With /S nothing is shown and nothing written: 0 for the usage, 2 for any other switch.
    for args, wanted in [(["/S", "/?"], 0), (["/S", "/help"], 0), (["/S", "/quiet"], EXIT_FAILED),
                         (["/S", r"/LOG=C:\setup.log"], EXIT_FAILED), (["/S", "/x"], EXIT_FAILED)]:
        before = tree(drive)
        code, seconds = session.setup(setup, *args, timeout=60)
        check_equal(f"exit code for {' '.join(args)}", code, wanted)
        check_unchanged("drive C: after it", before, tree(drive))
        print(f"ok: {' '.join(args)} ended with {code} in {seconds:.1f} s")

    # Without /S: the usage box, in Chinese, which a key closes; never the welcome page.
    for args, wanted, first_line in [(["/?"], 0, "用法："), (["/help"], 0, "用法："),
                                     (["/quiet"], EXIT_FAILED, "未知的参数：/quiet")]:
        before = tree(drive)
        installer = session.start(["wine", setup, *args], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        box = wait_for(f"the usage box for {args[0]}", lambda: next(
            (c for c in session.page(window_texts) if c[0] == "Static" and "/D=" in c[3]), None))
        text = box[3]
        for words in [first_line, "/S", "/D=", "退出代码", "5 文件夹不能使用"]:
            if words not in text:
                raise AssertionError(f"the box for {args[0]} lacks {words!r}: {text!r}")
        session.key("Return")
        check_equal(f"exit code for {args[0]}", installer.wait(timeout=60), wanted)
        check_unchanged("drive C: after it", before, tree(drive))
        print(f"ok: {args[0]}: the usage box, then {wanted}")
    session.wait_for_wine()


def sequence_move(session, setup_1_0, setup, zip_path, version):
    expected = zip_files(zip_path)
    drive = session.drive_c

    code, _ = session.setup(setup_1_0, "/S")
    check_equal("exit code of 1.0's install", code, 0)
    check_equal("1.0's entry, 64-bit view",
                session.uninstall_entries(64).get("steamcalc", {}).get("DisplayVersion"), "1.0")
    check_equal("1.0's files", set(folder_files(session.unix_path(FOLDER_1_0))),
                FILES_1_0 | {"uninstall.exe"})

    code, _ = session.setup(setup, "/S")
    check_equal("exit code of the install over 1.0", code, 0)
    check_equal("1.0's folder left", os.path.exists(session.unix_path(FOLDER_1_0)), False)
    check_equal("files of 1.0's own left on C:",
                [path for path in tree(drive) if os.path.basename(path) == "1.0版.txt"], [])
    check_shortcut(session, DEFAULT_FOLDER)
    entry = check_entry(session, DEFAULT_FOLDER, version, expected)

    # The shipped 1.0 installer reads the 64-bit view, where it finds a newer version.
    before = tree(drive)
    code, _ = session.setup(setup_1_0, "/S")
    check_equal("exit code of 1.0's installer afterwards", code, EXIT_NEWER_INSTALLED)
    check_unchanged("drive C: after it", before, tree(drive))
    check_entry(session, DEFAULT_FOLDER, version, expected)

    uninstall(session, entry)
    check_no_entry(session)
    check_equal("installed folder left", os.path.exists(session.unix_path(DEFAULT_FOLDER)),
                False)

    # A folder chosen at 1.0 is where this version goes too.
    folder = r"C:\应用\STEAM计算"
    code, _ = session.setup(setup_1_0, "/S", "/D=" + folder)
    check_equal(f"exit code of 1.0's install into {folder}", code, 0)
    code, _ = session.setup(setup, "/S")
    check_equal("exit code of the install over it", code, 0)
    check_shortcut(session, folder)
    check_entry(session, folder, version, expected)
    check_equal("default folder made", os.path.exists(session.unix_path(DEFAULT_FOLDER)), False)

    # Below Windows 7 SP1, as wine stands in for Windows: Vista SP2 (build 6002), XP SP3. HKCU
    # is one for both views; the 64-bit one is named.
    wine_key = r"HKCU\Software\Wine"
    for windows in ["vista", "winxp"]:
        session.wine("reg", "add", wine_key, "/v", "Version", "/d", windows, "/reg:64", "/f")
        before = tree(drive)
        code, _ = session.setup(setup, "/S", timeout=60)
        check_equal(f"exit code on {windows}", code, EXIT_OLD_WINDOWS)
        check_unchanged("drive C: after it", before, tree(drive))
    session.wine("reg", "delete", wine_key, "/v", "Version", "/reg:64", "/f")
    # Windows 7 without SP1: with no Version of its own, wine takes the version and build from
    # the registry's CurrentVersion values; here 6.1 and 7600.
    windows_key = r"HKLM\Software\Microsoft\Windows NT\CurrentVersion"
    values = [("CurrentVersion", "REG_SZ", "6.1"), ("CurrentBuildNumber", "REG_SZ", "7600"),
              ("CSDVersion", "REG_SZ", ""), ("CurrentMajorVersionNumber", "REG_DWORD", "6"),
              ("CurrentMinorVersionNumber", "REG_DWORD", "1")]
    for view in ("/reg:64", "/reg:32"):
        for name, kind, data in values:
            session.wine("reg", "add", windows_key, "/v", name, "/t", kind, "/d", data, view, "/f")
    before = tree(drive)
    code, _ = session.setup(setup, "/S", timeout=60)
    check_equal("exit code on Windows 7 without SP1 (build 7600)", code, EXIT_OLD_WINDOWS)
    check_unchanged("drive C: after it", before, tree(drive))
    # One build later, 7601 (SP1), the same values install.
    for view in ("/reg:64", "/reg:32"):
        session.wine("reg", "add", windows_key, "/v", "CurrentBuildNumber", "/d", "7601", view,
                     "/f")
    code, _ = session.setup(setup, "/S", timeout=60)
    check_equal("exit code on Windows 7 SP1 (build 7601)", code, 0)
    session.wine("reg", "add", wine_key, "/v", "Version", "/d", "win10", "/reg:64", "/f")
    check_entry(session, folder, version, expected)


def control(controls, kind, text=None):
    """The first control of the kind, with the text if given; None if none."""
    return next((c for c in controls if c[0] == kind and (text is None or c[3] == text)), None)


def to_finish_page(session, setup, window_texts):
    """Starts the installer and goes through its pages with the keyboard, checking each
    component's description, to the finish page and its ticked run box; the installer."""
    installer = session.start(["wine", setup], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    wait_for("the welcome page", lambda: control(session.page(window_texts), "Static",
                                                 "欢迎使用 STEAM计算 安装程序"))
    session.key("Return")
    tree_view = wait_for("the components page",
                         lambda: control(session.page(window_texts), "SysTreeView32"))
    (left, top, _, _), row = tree_view[2], int(tree_view[3].split()[1])
    for index, (name, description) in enumerate(COMPONENTS):
        def row_middle(i):
            return str(left + 40), str(top + 2 + i * row + row // 2)

        def shown(index=index, description=description):
            # The description follows the mouse onto a row, once it comes from another row:
            # NSIS starts as if the first row had been reached already.
            session.run("xdotool", "mousemove", *row_middle((index + 1) % len(COMPONENTS)))
            session.run("xdotool", "mousemove", *row_middle(index))
            return control(session.page(window_texts), "Static", description)
        wait_for(f"the description of {name}", shown)
        print(f"ok: component {name}: {description}")
    session.key("Return")
    wait_for("the folder page", lambda: control(session.page(window_texts), "Edit",
                                                DEFAULT_FOLDER))
    session.key("Return")
    run_box = wait_for("the finish page's run box", lambda: control(
        session.page(window_texts), "Button", "运行 STEAM计算"))
    check_equal("the run box ticked", run_box[1], "1")
    return installer


def sequence_pages(session, setup, zip_path, version, window_texts):
    expected = zip_files(zip_path)
    dates = {time.strftime("%Y%m%d")}
    installer = to_finish_page(session, setup, window_texts)
    session.key("Return")
    check_equal("exit code of the installer", installer.wait(timeout=60), 0)
    session.install_dates = dates | {time.strftime("%Y%m%d")}
    session.window = wait_for("the program's window",
                              lambda: session.windows_named(TITLE + " "))[0]
    print("ok: the finish page started the program")
    check_entry(session, DEFAULT_FOLDER, version, expected)
    session.click("Command3")
    wait_for("the program to end", lambda: not session.windows_named(TITLE + " "))
    session.wait_for_wine()

    # Silent: no page, and nothing started, so the wine server ends with the installer.
    code, _ = session.setup(setup, "/S")
    check_equal("exit code of the silent install", code, 0)
    try:
        session.wait_for_wine(timeout=60)
    except subprocess.TimeoutExpired:
        raise AssertionError("wine still runs a program after the silent install") from None
    check_equal("the program's window after /S", session.windows_named(TITLE + " "), [])
    print("ok: /S started nothing")


def sequence_run_box(session, setup, window_texts):
    """A process takes the token of the one that starts it: a program the elevated installer
    starts itself runs elevated, so the run box hands it to the shell, which starts it as the
    person signed in. Wine gives every process the same token; who started the program shows
    which way it went."""
    installer = to_finish_page(session, setup, window_texts)
    installer_id, _ = session.window_process(window_texts, INSTALLER_TITLE)
    session.key("Return")
    check_equal("exit code of the installer", installer.wait(timeout=60), 0)
    session.window = wait_for("the program's window",
                              lambda: session.windows_named(TITLE + " "))[0]
    program_id, started_by = session.window_process(window_texts, TITLE + " ")
    if started_by == installer_id:
        raise AssertionError(f"the installer (process {installer_id}) started the program "
                             f"(process {program_id}) itself, elevated")
    print(f"ok: the program (process {program_id}) was started by process {started_by}, not by "
          f"the installer (process {installer_id})")
    session.click("Command3")
    wait_for("the program to end", lambda: not session.windows_named(TITLE + " "))
    session.wait_for_wine()


def sequence_windows_32(session, setup, zip_path, version):
    """On 32-bit Windows: into its one Program Files, with no 64-bit view to look in."""
    expected = zip_files(zip_path)
    code, _ = session.setup(setup, "/S")
    check_equal("exit code of the silent install on 32-bit Windows", code, 0)
    check_shortcut(session, FOLDER_32_BIT_WINDOWS)
    entry = check_entry(session, FOLDER_32_BIT_WINDOWS, version, expected)
    uninstall(session, entry)
    check_no_entry(session)
    check_equal("installed folder left",
                os.path.exists(session.unix_path(FOLDER_32_BIT_WINDOWS)), False)


def screenshot(session, setup, png):
    # The installer's pages ask for SimSun by its Chinese name (NSIS's Chinese language file).
    session.prepare_prefix({"宋体": FONT_REPLACEMENTS["SimSun"]})
    session.start(["wine", setup], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = wait_for("the installer", lambda: session.windows_named("STEAM计算 安装"))[0]
    time.sleep(2)  # let it paint
    session.run("import", "-window", window, "png:" + png)
    print("wrote", png)


def main():
    counts = {"install": 5, "upgrade": 6, "edges": 5, "move": 6, "pages": 6, "run_box": 4, "windows32": 5,
              "foreign": 6, "quiet": 5, "lengths": 5, "switches": 6, "screenshot": 4}
    if len(sys.argv) < 2 or counts.get(sys.argv[1]) != len(sys.argv):
        sys.exit(__doc__)
    task, args = sys.argv[1], sys.argv[2:]
    session = InstallerSession(tempfile.mkdtemp(prefix="steamcalc-installer-"),
                               windows_64=task != "windows32")

    def steps():
        session.start_x_server()
        if task == "screenshot":
            screenshot(session, *args)
            return
        began = time.monotonic()
        session.prepare_prefix()
        print(f"ok: wine prefix made in {time.monotonic() - began:.1f} s")
        {"install": sequence_install, "upgrade": sequence_upgrade, "edges": sequence_edges,
         "move": sequence_move, "pages": sequence_pages, "run_box": sequence_run_box,
         "windows32": sequence_windows_32, "foreign": sequence_foreign,
         "quiet": sequence_quiet, "lengths": sequence_lengths,
         "switches": sequence_switches}[task](session, *args)

    return run_session(session, steps)


if __name__ == "__main__":
    sys.exit(main())
