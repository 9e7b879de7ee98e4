#!/usr/bin/python3
"""Checks of the Windows zip that need no Windows:

    check_zip.py contents ZIP       exactly the files a person needs, stripped, and no DLL
                                    imported that is neither in the zip nor part of Windows
    check_zip.py version ZIP VER    the program file's version information, as Windows'
                                    file properties show it
"""

import os
import struct
import subprocess
import sys
import tempfile
import zipfile

EXPECTED_FILES = {
    "steamcalc.exe",
    "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll",
    "platforms/qwindows.dll",
    "styles/qwindowsvistastyle.dll",
    "translations/qtbase_zh_CN.qm",
    "libstdc++-6.dll", "libgcc_s_seh-1.dll", "libwinpthread-1.dll",
}

# What every Windows 10 has in System32 (the C runtime msvcrt.dll among them); a Visual C++
# runtime (msvcp*, vcruntime*) is not.
SYSTEM_DLLS = {
    "advapi32.dll", "comdlg32.dll", "d3d9.dll", "d3d11.dll", "dwmapi.dll", "dxgi.dll",
    "gdi32.dll", "imm32.dll", "kernel32.dll", "mpr.dll", "msvcrt.dll", "netapi32.dll",
    "ole32.dll", "oleaut32.dll", "setupapi.dll", "shcore.dll", "shell32.dll", "shlwapi.dll", "user32.dll",
    "userenv.dll", "uxtheme.dll", "version.dll", "winmm.dll", "ws2_32.dll", "wtsapi32.dll",
    "authz.dll", "dwrite.dll", "d3d12.dll", "opengl32.dll", "comctl32.dll",
}

OBJDUMP = "x86_64-w64-mingw32-objdump"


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
        print(f"ok: {len(files)} files, stripped, every imported DLL shipped or Windows' own")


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


def check_version(zip_path, version):
    with tempfile.TemporaryDirectory() as work:
        folder, _ = unpack(zip_path, work)
        raw = subprocess.run(["wrestool", "-x", "--type=16", "--raw",
                              os.path.join(folder, "steamcalc.exe")],
                             capture_output=True, check=True).stdout
    if not raw:
        fail("steamcalc.exe has no version information")
    key, fixed, children, _ = parse_block(raw, 0)
    if key != "VS_VERSION_INFO":
        fail(f"version resource key {key!r}")
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
    numbers = [int(part) for part in version.split(".")] + [0, 0, 0]
    expected = ((numbers[0] << 16) | numbers[1], (numbers[2] << 16) | numbers[3])
    if signature != 0xFEEF04BD or (file_ms, file_ls) != expected \
            or (product_ms, product_ls) != expected:
        fail(f"fixed file information {hex(file_ms)}.{hex(file_ls)} for version {version}")
    strings = {}
    for child_key, _, tables in children:
        if child_key == "StringFileInfo":
            for _, _, entries in tables:
                strings.update({name: value for name, value, _ in entries})
    wanted = {
        "ProductName": "STEAM计算",
        "FileDescription": "STEAM计算 — 差压流量计的蒸汽流量计算",
        "FileVersion": version,
        "ProductVersion": version,
        "OriginalFilename": "steamcalc.exe",
    }
    for name, value in wanted.items():
        if strings.get(name) != value:
            fail(f"{name}: expected {value!r}, got {strings.get(name)!r}")
    print("ok: version information", strings)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "contents":
        check_contents(sys.argv[2])
    elif len(sys.argv) == 4 and sys.argv[1] == "version":
        check_version(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
