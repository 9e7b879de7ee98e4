#!/usr/bin/python3
"""Checks of the Windows zip and installer that need no Windows:

    check_zip.py contents ZIP       exactly the files a person needs, stripped, no DLL
                                    imported that is neither in the zip nor part of Windows,
                                    no folder of the build machine in any; the licences and
                                    the notice that names every file and the libraries built
                                    into Qt with the versions the DLLs hold; every text file
                                    CRLF and UTF-8 with a BOM; the program's manifest and its
                                    terminal-server flag
    check_zip.py floor ZIP|FOLDER   every program file is 32-bit and imports nothing that
                                    Windows 7 SP1 lacks; the program's and Qt's files say
                                    6.1 in their PE headers
    check_zip.py version ZIP VER    the program file's version information, as Windows'
                                    file properties show it
    check_zip.py installer SETUP VER ICO
                                    the installer: 32-bit, the program's icon, its own
                                    version information
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile

EXPECTED_FILES = {
    "steamcalc.exe", "qt.conf",
    "Qt5Core.dll", "Qt5Gui.dll", "Qt5Widgets.dll",
    "platforms/qwindows.dll",
    "styles/qwindowsvistastyle.dll",
    "translations/qtbase_zh_CN.qm",
    "libstdc++-6.dll", "libgcc_s_dw2-1.dll", "libwinpthread-1.dll",
    "NOTICE.txt", "LICENSE.txt",
    "licenses/LGPL-3.0.txt", "licenses/GPL-3.0.txt", "licenses/qt5-base-copyright.txt",
    "licenses/zlib-copyright.txt", "licenses/qttranslations5-copyright.txt",
    "licenses/GCC-exception-3.1.txt", "licenses/mingw-w64-copyright.txt",
    "licenses/nsis-copyright.txt",
}
# The files a person reads, or Qt reads as text.
TEXT_FILES = re.compile(r"\.(txt|conf)$")

# What shows that each licence file holds the text its name promises.
LICENCE_MARKS = {
    "LGPL-3.0.txt": ["GNU LESSER GENERAL PUBLIC LICENSE", "Version 3, 29 June 2007"],
    "GPL-3.0.txt": ["GNU GENERAL PUBLIC LICENSE", "Version 3, 29 June 2007"],
    "qt5-base-copyright.txt": ["Upstream-Name: qtbase", "LGPL-3"],
    "GCC-exception-3.1.txt": ["GCC RUNTIME LIBRARY EXCEPTION", "Version 3.1, 31 March 2009",
                              "requirements of the license of GCC."],
    "mingw-w64-copyright.txt": ["Files: mingw-w64-libraries/winpthreads/*"],
    "zlib-copyright.txt": ["Jean-loup Gailly", "Mark Adler"],
    "qttranslations5-copyright.txt": ["GPL-3 with Qt-1.0 exception"],
    "nsis-copyright.txt": ["License: Zlib", "License: lzma-cpl-exception"],
}
# The program's own terms, at the top of the folder.
MIT_MARKS = ["MIT License", "Permission is hereby granted, free of charge"]

# What the build machine's folders look like in a text: the clone's and the build's own, and the
# usual homes and scratch folders. Any of them in a shipped file is a path of the machine the
# files were built on.
SOURCE_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD_PATHS = re.compile(b"|".join(re.escape(path.encode()) for path in [
    SOURCE_ROOT + "/", os.getcwd() + "/", "/root/", "/home/", "/tmp/", "/build/",
    ".cache/steamcalc"]))

# Each library built into Qt's DLLs, the DLL that holds it and the version text it carries.
LIBRARY_VERSIONS = {
    # The names as Qt's records give them.
    "zlib": ("Qt5Core.dll", rb" deflate (\d+\.\d+\.\d+) Copyright"),
    "PCRE2": ("Qt5Core.dll", rb"(10\.\d+) 20\d\d-\d\d-\d\d\0"),
    "LibPNG": ("Qt5Gui.dll", rb"libpng version (\d+\.\d+\.\d+)"),
    "HarfBuzz-NG": ("Qt5Gui.dll", None),
}

# The application manifest's parts (resource type 24, id 1), as Windows reads them.
MANIFEST_OS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
}
IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE = 0x8000

# The notice's record of Qt's source: "<sha256>  <file>" for the .dsc and both tarballs.
SOURCE_FILES = [r"qtbase-opensource-src_[^ ]+\.dsc", r"qtbase-opensource-src_[^ ]+\.orig\.tar\.xz",
                r"qtbase-opensource-src_[^ ]+\.debian\.tar\.xz"]

# What every Windows 7 SP1 has in System32 (the C runtime msvcrt.dll among them); a Visual C++
# runtime (msvcp*, vcruntime*) is not.
SYSTEM_DLLS = {
    "advapi32.dll", "comdlg32.dll", "d3d9.dll", "d3d11.dll", "dwmapi.dll", "dxgi.dll",
    "gdi32.dll", "imm32.dll", "kernel32.dll", "mpr.dll", "msvcrt.dll", "netapi32.dll",
    "ole32.dll", "oleaut32.dll", "setupapi.dll", "shell32.dll", "shlwapi.dll", "user32.dll",
    "userenv.dll", "uxtheme.dll", "version.dll", "winmm.dll", "ws2_32.dll", "wtsapi32.dll",
    "authz.dll", "dwrite.dll", "opengl32.dll", "comctl32.dll",
}

OBJDUMP = "i686-w64-mingw32-objdump"

# Functions Windows 7 SP1 lacks, with the first Windows that has them ("Minimum supported
# client" in Microsoft's documentation). An import of one stops the loader before the
# program's first line; wine has them all, so only this check sees it.
NEWER_FUNCTIONS = {
    "WaitOnAddress": "Windows 8",
    "WakeByAddressSingle": "Windows 8",
    "WakeByAddressAll": "Windows 8",
    "GetSystemTimePreciseAsFileTime": "Windows 8",
    "RoGetActivationFactory": "Windows 8",
    "RoInitialize": "Windows 8",
    "WindowsCreateString": "Windows 8",
    "CreateFile2": "Windows 8",
    "GetPointerType": "Windows 8",
    "GetPointerInfo": "Windows 8",
    "GetPointerPenInfo": "Windows 8",
    "EnableMouseInPointer": "Windows 8",
    "CreateDXGIFactory2": "Windows 8.1",
    "GetDpiForMonitor": "Windows 8.1",
    "SetProcessDpiAwareness": "Windows 8.1",
    "GetProcessDpiAwareness": "Windows 8.1",
    "GetDpiForWindow": "Windows 10, version 1607",
    "GetDpiForSystem": "Windows 10, version 1607",
    "AdjustWindowRectExForDpi": "Windows 10, version 1607",
    "EnableNonClientDpiScaling": "Windows 10, version 1607",
    "GetSystemMetricsForDpi": "Windows 10, version 1607",
    "SystemParametersInfoForDpi": "Windows 10, version 1607",
    "SetThreadDpiAwarenessContext": "Windows 10, version 1607",
    "GetThreadDpiAwarenessContext": "Windows 10, version 1607",
    "GetWindowDpiAwarenessContext": "Windows 10, version 1607",
    "AreDpiAwarenessContextsEqual": "Windows 10, version 1607",
    "SetThreadDescription": "Windows 10, version 1607",
    "GetThreadDescription": "Windows 10, version 1607",
    "SetProcessDpiAwarenessContext": "Windows 10, version 1703",
}
# Whole libraries Windows 7 lacks or resolves only through newer API sets: the API-set names,
# shcore (Windows 8.1) and combase (Windows 8).
NEWER_DLLS = re.compile(r"^(api-ms-win-|ext-ms-win-|shcore\.dll$|combase\.dll$)", re.IGNORECASE)
# The files this project's build makes (the program and Qt's); Debian's compiler runtime
# DLLs keep the header version they were built with.
OWN_FILES = re.compile(r"^(steamcalc\.exe|qt\d\w*\.dll|platforms/.*|styles/.*)$", re.IGNORECASE)


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    sys.exit(1)


def unpack(zip_path, work):
    with zipfile.ZipFile(zip_path) as archive:
        names = [name for name in archive.namelist() if not name.endswith("/")]
        archive.extractall(work)
    tops = {name.split("/", 1)[0] for name in names}
    if len(tops) != 1:
        fail(f"the zip should hold one folder, holds {sorted(tops)}")
    top = tops.pop()
    return os.path.join(work, top), {name.split("/", 1)[1] for name in names}


def coff_symbol_count(path):
    with open(path, "rb") as pe:
        data = pe.read(4096)
    (header,) = struct.unpack_from("<I", data, 0x3C)
    if data[header:header + 4] != b"PE\0\0":
        fail(f"{path} is not a PE file")
    return struct.unpack_from("<I", data, header + 4 + 12)[0]


def pe_headers(path):
    return subprocess.run([OBJDUMP, "-x", path], capture_output=True, text=True,
                          check=True).stdout


def check_contents(zip_path):
    with tempfile.TemporaryDirectory() as work:
        folder, files = unpack(zip_path, work)
        if files != EXPECTED_FILES:
            fail(f"zip files: missing {sorted(EXPECTED_FILES - files)}, "
                 f"extra {sorted(files - EXPECTED_FILES)}")
        shipped = {os.path.basename(name).lower() for name in files}
        for name in sorted(files):
            if not name.endswith((".exe", ".dll")):
                continue
            path = os.path.join(folder, name)
            headers = pe_headers(path)
            if ".debug_" in headers or coff_symbol_count(path) != 0:
                fail(f"{name} is not stripped")
            for line in headers.splitlines():
                line = line.strip()
                if line.startswith("DLL Name:"):
                    dll = line.split(":", 1)[1].strip().lower()
                    if dll not in shipped and dll not in SYSTEM_DLLS \
                            and not dll.startswith("api-ms-win-"):
                        fail(f"{name} needs {dll}, which is neither in the zip nor in Windows")
        check_no_build_paths(folder, files)
        check_licences(folder, files)
        check_text_files(folder, files)
        check_library_versions(folder)
        check_manifest(os.path.join(folder, "steamcalc.exe"))
        print(f"ok: {len(files)} files, stripped, every imported DLL shipped or Windows' own, "
              "each named in the notice with its terms")


def check_no_build_paths(folder, files):
    for name in sorted(files):
        with open(os.path.join(folder, name), "rb") as file:
            found = BUILD_PATHS.search(file.read())
        if found:
            fail(f"{name} holds a folder of the build machine: {found.group(0)!r}")
    print("ok: no folder of the build machine in any file")


def check_text_files(folder, files):
    texts = sorted(name for name in files if TEXT_FILES.search(name))
    for name in texts:
        with open(os.path.join(folder, name), "rb") as file:
            data = file.read()
        if not data.startswith(b"\xef\xbb\xbf"):
            fail(f"{name} has no UTF-8 BOM")
        data.decode("utf-8")
        if b"\n" not in data or data.count(b"\n") != data.count(b"\r\n") \
                or data.count(b"\r") != data.count(b"\r\n"):
            fail(f"{name}: not every line ends in CR LF")
    print(f"ok: {len(texts)} text files, CRLF and UTF-8 with a BOM")


def notice_text(folder):
    with open(os.path.join(folder, "NOTICE.txt"), encoding="utf-8-sig") as notice:
        return notice.read().replace("\r\n", "\n")


def check_library_versions(folder):
    """The notice's version of each library built into Qt is the one the DLL holds."""
    text = notice_text(folder)
    for library, (dll, pattern) in LIBRARY_VERSIONS.items():
        named = re.search(r"^ +" + library + r" (\S+): ", text, re.MULTILINE)
        if not named:
            fail(f"the notice gives no version of {library}")
        with open(os.path.join(folder, dll), "rb") as file:
            data = file.read()
        if pattern is None:
            # HarfBuzz keeps its version as a text of its own.
            held = [named.group(1)] if b"\0" + named.group(1).encode() + b"\0" in data else []
        else:
            held = sorted({match.decode() for match in re.findall(pattern, data)})
        if held != [named.group(1)]:
            fail(f"the notice says {library} {named.group(1)}, {dll} holds {held}")
    print("ok: the notice's versions of " + ", ".join(LIBRARY_VERSIONS) + " are the DLLs'")


def resource(path, kind):
    """The raw bytes of a resource of the kind in a PE file."""
    return subprocess.run(["wrestool", "-x", f"--type={kind}", "--raw", path],
                          capture_output=True, check=True).stdout


def check_manifest(program):
    manifest = resource(program, 24).decode("utf-8")
    if not manifest:
        fail("steamcalc.exe has no application manifest")
    level = re.search(r'<requestedExecutionLevel level="(\w+)"', manifest)
    if not level or level.group(1) != "asInvoker":
        fail(f"the manifest's execution level is {level and level.group(1)!r}, not asInvoker")
    supported = set(re.findall(r'<supportedOS Id="(\{[^}]+\})"', manifest))
    if supported != set(MANIFEST_OS):
        fail(f"the manifest's supportedOS {sorted(supported)}, not {sorted(MANIFEST_OS)}")
    # Qt 5 makes the process per-monitor DPI aware (system-aware on Windows 7 and 8); a
    # manifest that said otherwise would make Qt's own call fail.
    aware = re.search(r"<dpiAware[^>]*>([^<]*)</dpiAware>", manifest)
    if not aware or aware.group(1).strip() != "true/pm" or "dpiAwareness" in manifest:
        fail(f"the manifest's DPI awareness is {aware and aware.group(1)!r}, not true/pm")
    characteristics = re.search(r"^DllCharacteristics\s+([0-9a-f]+)$", pe_headers(program),
                                re.MULTILINE)
    if not int(characteristics.group(1), 16) & IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE:
        fail(f"steamcalc.exe is not terminal-server aware (DllCharacteristics "
             f"{characteristics.group(1)})")
    print("ok: the manifest: asInvoker, " + ", ".join(MANIFEST_OS.values())
          + ", DPI aware per monitor; terminal-server aware")


def imports(headers):
    """The DLLs a PE file imports, each with the functions it takes from it."""
    taken = {}
    dll = None
    for line in headers.splitlines():
        named = re.match(r"^\s*DLL Name: (\S+)", line)
        if named:
            dll = named.group(1).lower()
            taken[dll] = []
            continue
        function = re.match(r"^\s+[0-9a-f]+\s+\d+\s+(\S+)$", line)
        if dll and function:
            taken[dll].append(function.group(1))
        elif not line.strip():
            dll = None
    return taken


def pe_versions(headers):
    fields = dict(re.findall(r"^(M\w+Version)\s+(\d+)$", headers, re.MULTILINE))
    return ((int(fields["MajorOSystemVersion"]), int(fields["MinorOSystemVersion"])),
            (int(fields["MajorSubsystemVersion"]), int(fields["MinorSubsystemVersion"])))


def check_floor(path):
    with tempfile.TemporaryDirectory() as work:
        if os.path.isdir(path):
            folder = path
            files = {os.path.relpath(os.path.join(top, name), folder).replace(os.sep, "/")
                     for top, _, names in os.walk(folder) for name in names}
        else:
            folder, files = unpack(path, work)
        faults = []
        programs = sorted(name for name in files if name.lower().endswith((".exe", ".dll")))
        for name in programs:
            file = os.path.join(folder, name)
            with open(file, "rb") as pe:
                data = pe.read(4096)
            (header,) = struct.unpack_from("<I", data, 0x3C)
            machine, = struct.unpack_from("<H", data, header + 4)
            magic, = struct.unpack_from("<H", data, header + 24)
            objdump = OBJDUMP
            if machine != 0x14C or magic != 0x10B:
                faults.append(f"{name}: not PE32 for x86 (machine {machine:#x}, magic {magic:#x})")
                # A 64-bit file's imports too, where the 64-bit tools are at hand.
                objdump = shutil.which("x86_64-w64-mingw32-objdump")
                if machine != 0x8664 or not objdump:
                    continue
            headers = subprocess.run([objdump, "-p", file], capture_output=True, text=True,
                                     check=True).stdout
            for dll, functions in imports(headers).items():
                if NEWER_DLLS.match(dll):
                    faults.append(f"{name}: imports {dll}")
                for function in functions:
                    if function in NEWER_FUNCTIONS:
                        faults.append(f"{name}: imports {function} from {dll} "
                                      f"({NEWER_FUNCTIONS[function]})")
            if OWN_FILES.match(name):
                os_version, subsystem_version = pe_versions(headers)
                if os_version != (6, 1) or subsystem_version != (6, 1):
                    faults.append(f"{name}: PE header OS {os_version}, subsystem "
                                  f"{subsystem_version}, not (6, 1)")
        if faults:
            fail("not for Windows 7 SP1:\n  " + "\n  ".join(faults))
        print(f"ok: {len(programs)} PE32 files, none imports a function or library newer than "
              "Windows 7 SP1; the program's and Qt's files say 6.1")


def check_licences(folder, files):
    for name, marks in LICENCE_MARKS.items():
        with open(os.path.join(folder, "licenses", name), encoding="utf-8") as licence:
            text = licence.read()
        for mark in marks:
            if mark not in text:
                fail(f"licenses/{name} lacks {mark!r}")
    with open(os.path.join(folder, "LICENSE.txt"), encoding="utf-8-sig") as licence:
        text = licence.read()
    for mark in MIT_MARKS:
        if mark not in text:
            fail(f"LICENSE.txt lacks {mark!r}")
    text = notice_text(folder)
    # The notice's list of files: each file of the zip once, nothing that does not ship.
    section = re.search(r"^Files\n(.*?)\n\n", text, re.MULTILINE | re.DOTALL)
    listed = [line.split()[0].replace("\\", "/") for line in
              (section.group(1).splitlines() if section else []) if line.startswith("    ")]
    if sorted(listed) != sorted(files):
        fail(f"the notice's files: missing {sorted(set(files) - set(listed))}, not shipped "
             f"{sorted(set(listed) - set(files))}, twice "
             f"{sorted({name for name in listed if listed.count(name) > 1})}")
    named = set(re.findall(r"licenses\\([\w.+-]+\.txt)", text))
    shipped = {name.split("/", 1)[1] for name in files if name.startswith("licenses/")}
    if named != shipped:
        fail(f"the notice names licences {sorted(named)}, the zip holds {sorted(shipped)}")
    if not re.search(r"Debian source package qtbase-opensource-src 5\.15\.8\+\S+", text):
        fail("the notice does not name Debian's qtbase-opensource-src package and its version")
    for pattern in SOURCE_FILES:
        if not re.search(r"^ *[0-9a-f]{64}  " + pattern + "$", text, re.MULTILINE):
            fail(f"the notice has no sha256 of {pattern}")
    if not re.search(r"^ *configure -prefix \S+ .*-system-zlib", text, re.MULTILINE):
        fail("the notice does not give the configure line Qt was built with")
    if not re.search(r"qtbase_zh_CN\.qm \(sha256 [0-9a-f]{64}\)", text) or not re.search(
            r"Debian source package qttranslations-opensource-src \S+", text):
        fail("the notice does not give the catalogue's sha256 and its source package")
    for words in ["links Qt dynamically", "digital signature", "uninstall.exe (NSIS",
                  "may copy,\n  deploy", "GPL-3.0 with the Qt 1.0 exception"]:
        if words not in text:
            fail(f"the notice does not say {words!r}")


def parse_block(data, offset):
    """One node of a VS_VERSIONINFO tree: (key, value, children, end offset)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    position = offset + 6
    key_end = position
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[position:key_end].decode("utf-16-le")
    position = (key_end + 2 + 3) & ~3
    if kind == 1:  # text, length in characters with the closing zero
        value = data[position:position + 2 * value_length].decode("utf-16-le").rstrip("\0")
        position += 2 * value_length
    else:
        value = data[position:position + value_length]
        position += value_length
    children = []
    position = (position + 3) & ~3
    while position < end:
        child = parse_block(data, position)
        children.append(child[:3])
        position = (child[3] + 3) & ~3
    return key, value, children, end


def version_information(path):
    """The fixed file and product versions as four numbers each, and the string table."""
    raw = subprocess.run(["wrestool", "-x", "--type=16", "--raw", path],
                         capture_output=True, check=True).stdout
    if not raw:
        fail(f"{os.path.basename(path)} has no version information")
    key, fixed, children, _ = parse_block(raw, 0)
    if key != "VS_VERSION_INFO":
        fail(f"version resource key {key!r}")
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
    if signature != 0xFEEF04BD:
        fail("no fixed file information")
    strings = {}
    for child_key, _, tables in children:
        if child_key == "StringFileInfo":
            for _, _, entries in tables:
                strings.update({name: value for name, value, _ in entries})

    def numbers(ms, ls):
        return [ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF]
    return numbers(file_ms, file_ls), numbers(product_ms, product_ls), strings


def check_strings(what, strings, wanted):
    for name, value in wanted.items():
        if strings.get(name) != value:
            fail(f"{what} {name}: expected {value!r}, got {strings.get(name)!r}")


def four_numbers(version):
    return ([int(part) for part in version.split(".")] + [0, 0, 0])[:4]


def check_version(zip_path, version):
    with tempfile.TemporaryDirectory() as work:
        folder, _ = unpack(zip_path, work)
        file_version, product_version, strings = version_information(
            os.path.join(folder, "steamcalc.exe"))
    if file_version != four_numbers(version) or product_version != four_numbers(version):
        fail(f"fixed file information {file_version}, {product_version} for version {version}")
    check_strings("steamcalc.exe", strings, {
        "ProductName": "STEAM计算",
        "FileDescription": "STEAM计算 — 差压流量计的蒸汽流量计算",
        "FileVersion": version,
        "ProductVersion": version,
        "OriginalFilename": "steamcalc.exe",
    })
    print("ok: version information", strings)


def icon_images(ico):
    """The pictures of an .ico file, each as (width, height, bytes), in a stable order."""
    _, _, count = struct.unpack_from("<HHH", ico, 0)
    images = []
    for index in range(count):
        width, height, _, _, _, _, size, offset = struct.unpack_from("<BBBBHHII", ico,
                                                                     6 + 16 * index)
        images.append((width, height, ico[offset:offset + size]))
    return sorted(images)


def check_installer(setup, version, icon):
    with open(setup, "rb") as pe:
        data = pe.read(4096)
    (header,) = struct.unpack_from("<I", data, 0x3C)
    machine, = struct.unpack_from("<H", data, header + 4)
    magic, = struct.unpack_from("<H", data, header + 24)
    # PE32 for i386, as the program: a 64-bit installer does not start on 32-bit Windows.
    if data[header:header + 4] != b"PE\0\0" or machine != 0x14C or magic != 0x10B:
        fail(f"the installer is not PE32 i386 (machine {machine:#x}, magic {magic:#x})")
    with tempfile.TemporaryDirectory() as work:
        extracted = os.path.join(work, "setup.ico")
        subprocess.run(["wrestool", "-x", "--type=14", "-o", extracted, setup], check=True)
        with open(extracted, "rb") as ico:
            setup_images = icon_images(ico.read())
    with open(icon, "rb") as ico:
        if setup_images != icon_images(ico.read()):
            fail("the installer's icon is not the program's")
    file_version, product_version, strings = version_information(setup)
    if file_version != four_numbers(version) or product_version != four_numbers(version):
        fail(f"installer version {file_version}, {product_version} for version {version}")
    check_strings("the installer's", strings, {
        "ProductName": "STEAM计算",
        "CompanyName": "澄岚",
        "FileDescription": "STEAM计算 安装程序",
        "FileVersion": version,
        "ProductVersion": version,
    })
    print("ok: PE32 i386 installer, the program's icon, version information", strings)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "contents":
        check_contents(sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == "floor":
        check_floor(sys.argv[2])
    elif len(sys.argv) == 4 and sys.argv[1] == "version":
        check_version(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 5 and sys.argv[1] == "installer":
        check_installer(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
