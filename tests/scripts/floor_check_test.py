#!/usr/bin/python3
"""The Windows 7 SP1 floor check, `check_zip.py floor FOLDER`, shown files it must refuse.

Builds a folder of tiny PE files with the i686 mingw-w64 compiler, laid out as the zip is: the
program, Qt5Core.dll and a platform plugin linked with the project's PE flags, and a compiler
runtime DLL with the linker's own 4.0 header, which the check leaves alone. That folder passes.
Each row then puts one doctored file in it and expects the check to fail on a line that names
the file and the fault, and to name no other file.

  floor_check_test.py CHECK_ZIP PE_FLAGS

PE_FLAGS: CMakeLists.txt's STEAMCALC_PE_FLAGS, separated by blanks. Exits 77 (skipped) where
the compiler is missing.
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile

COMPILER = "i686-w64-mingw32-gcc"

PROGRAM = "int main(void) { return 0; }\n"
LIBRARY = "__declspec(dllexport) int probe(void) { return 0; }\n"
# Windows 8's kernel32 has it, Windows 7's not.
WINDOWS_8_IMPORT = """
__declspec(dllimport) void __stdcall GetSystemTimePreciseAsFileTime(void *time);
__declspec(dllexport) void probe(void *time) { GetSystemTimePreciseAsFileTime(time); }
"""
# Linked against a library of the API-set name, so that the program imports from it.
API_SET = "api-ms-win-core-synch-l1-2-0.dll"
API_SET_IMPORT = "__declspec(dllimport) int probe(void);\nint main(void) { return probe(); }\n"


def build(work, name, source, flags, *inputs):
    """Compiles and links one PE file from C source; a name ending in .dll makes a DLL."""
    path = os.path.join(work, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    source_file = path + ".c"
    with open(source_file, "w") as f:
        f.write(source)
    shared = ["-shared"] if name.endswith(".dll") else []
    subprocess.run([COMPILER, "-s", "-O1", *shared, source_file, *inputs, *flags, "-o", path],
                   check=True)
    os.remove(source_file)
    return path


def with_header(path, os_version=None, subsystem_version=None):
    """A copy of a PE file whose optional header states other versions."""
    with open(path, "rb") as f:
        data = bytearray(f.read())
    (header,) = struct.unpack_from("<I", data, 0x3C)
    optional = header + 24
    if os_version:
        struct.pack_into("<HH", data, optional + 40, *os_version)
    if subsystem_version:
        struct.pack_into("<HH", data, optional + 48, *subsystem_version)
    doctored = path + ".doctored"
    with open(doctored, "wb") as f:
        f.write(data)
    return doctored


def verdict(check_zip, folder, files, replaced, words):
    """What is wrong with the check's answer on a folder, or None."""
    done = subprocess.run([sys.executable, check_zip, "floor", folder], capture_output=True,
                          text=True)
    lines = done.stderr.splitlines()
    if not replaced:
        return None if done.returncode == 0 else f"exit status {done.returncode}: {done.stderr}"
    if done.returncode != 1:
        return f"exit status {done.returncode}: {done.stdout}{done.stderr}"
    if not any(replaced in line and all(word in line for word in words) for line in lines):
        return f"no line names {replaced} with {words}"
    others = [line for line in lines for name in files if name != replaced and name in line]
    return f"other files named: {others}" if others else None


def main(check_zip, pe_flags):
    if not shutil.which(COMPILER):
        print(f"skipped: no {COMPILER} (Debian's gcc-mingw-w64-i686-posix)")
        return 77
    pe = pe_flags.split()
    failures = []
    with tempfile.TemporaryDirectory() as top:
        parts = os.path.join(top, "parts")
        good = {
            "steamcalc.exe": build(parts, "steamcalc.exe", PROGRAM, pe),
            "Qt5Core.dll": build(parts, "Qt5Core.dll", LIBRARY, pe),
            "platforms/qwindows.dll": build(parts, "platforms/qwindows.dll", LIBRARY, pe),
            "libgcc_s_dw2-1.dll": build(parts, "libgcc_s_dw2-1.dll", LIBRARY, []),
        }
        api_set = build(os.path.join(top, "api"), API_SET, LIBRARY, [])
        # What the row puts in place of one file, and the words of the fault it expects.
        rows = [
            ("the files as built", None, None, []),
            ("the program's header says Windows NT 4.0", "steamcalc.exe",
             with_header(good["steamcalc.exe"], os_version=(4, 0)), ["(4, 0)"]),
            ("Qt's subsystem version 4.0", "Qt5Core.dll",
             with_header(good["Qt5Core.dll"], subsystem_version=(4, 0)), ["(4, 0)"]),
            ("a plugin linked without the PE flags", "platforms/qwindows.dll",
             build(parts, "unflagged/qwindows.dll", LIBRARY, []), ["(4, 0)"]),
            ("the program imports an API set", "steamcalc.exe",
             build(parts, "api-set/steamcalc.exe", API_SET_IMPORT, pe, api_set), [API_SET]),
            ("Qt5Core.dll imports a Windows 8 function", "Qt5Core.dll",
             build(parts, "windows-8/Qt5Core.dll", WINDOWS_8_IMPORT, pe),
             ["GetSystemTimePreciseAsFileTime", "Windows 8"]),
        ]
        for what, replaced, doctored, words in rows:
            folder = os.path.join(top, "zip")
            shutil.rmtree(folder, ignore_errors=True)
            for name, path in good.items():
                os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
                shutil.copy(doctored if name == replaced else path, os.path.join(folder, name))
            wrong = verdict(check_zip, folder, good, replaced, words)
            if wrong:
                failures.append(f"{what}: {wrong}")
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print(f"the floor check passed the built files and refused {len(rows) - 1} doctored ones")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(os.path.abspath(sys.argv[1]), sys.argv[2]))
