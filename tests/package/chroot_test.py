#!/usr/bin/python3
"""The package where its users are: a fresh bullseye minbase (glibc 2.31, the oldest suite
Debian serves) for the package's CPU, made with mmdebstrap; another CPU's runs through
qemu-user-static's binfmt entry. In it:

  1. apt installs the package (and what Depends names) from the bullseye mirror;
  2. the core tests, built with the package's toolchain, pass;
  3. the installed program opens 777 x 571 on a private Xvfb (100 dpi), and the first worked
     example, typed and clicked with xdotool and read through the clipboard, gives its texts;
     with Xft.dpi 144 it opens 1.5 times as large;
  4. apt purges it and what it pulled in: nothing of it is left.

    chroot_test.py --deb DEB --arch amd64|arm64 --core-tests BINARY --work DIR

Needs root. The chroot's /proc is mounted for the programs' $ORIGIN and unmounted whatever
fails; every process started ends before the script returns.
"""

import argparse
import os
import shutil
import subprocess
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "support"))
sys.path.insert(0, str(HERE.parent / "windows"))
from driving import start, start_x_server, stop_all, wait_for  # noqa: E402
import wine_e2e  # noqa: E402  (its driving of the window is the same on Linux)

SUITE = "bullseye"
WINDOW_SIZE = (777, 571)  # at 96 dpi, whatever the X server's dpi
SCALED_SIZE = (1166, 857)  # at Xft.dpi 144: 1.5 times, halves rounded up as Qt rounds
QEMU = {"arm64": "qemu-aarch64"}
# What apt and dpkg keep for themselves, caches and logs: not the package's to remove.
VOLATILE = ("proc", "tmp", "var/cache", "var/log", "var/lib/apt", "var/lib/dpkg",
            "etc/ld.so.cache", "root")


def log(text):
    print(text, flush=True)


def mirror():
    """The Debian mirror this machine's apt names."""
    sources = Path("/etc/apt/sources.list.d/debian.sources")
    if sources.is_file():
        for line in sources.read_text().splitlines():
            if line.startswith("URIs:"):
                return line.split()[1]
    for line in Path("/etc/apt/sources.list").read_text().splitlines():
        if line.startswith("deb "):
            return line.split()[1]
    raise AssertionError("no Debian mirror in this machine's apt sources")


def enable_emulation(arch):
    """qemu-user-static's binfmt entry for a foreign CPU, enabled if it is not."""
    if arch not in QEMU:
        return
    entry = Path("/proc/sys/fs/binfmt_misc") / QEMU[arch]
    if not Path("/proc/sys/fs/binfmt_misc/status").exists():
        subprocess.run(["mount", "-t", "binfmt_misc", "binfmt_misc",
                        "/proc/sys/fs/binfmt_misc"], check=True)
    if not entry.exists() or entry.read_text().splitlines()[0] != "enabled":
        subprocess.run(["update-binfmts", "--enable", QEMU[arch]], check=True)


def residue(path):
    """What others leave that no package owns: fontconfig's marks in each font folder it
    cached when the window ran (and those folders), the account files' backups."""
    name = os.path.basename(path)
    return (name == ".uuid" or path.startswith(("usr/share/fonts", "usr/local/share/fonts"))
            or path in ("etc/gshadow-", "etc/shadow-", "etc/passwd-", "etc/group-"))


class Chroot:
    def __init__(self, root):
        self.root = root
        self.env = {"PATH": "/usr/sbin:/usr/bin:/sbin:/bin", "LC_ALL": "C.UTF-8",
                    "DEBIAN_FRONTEND": "noninteractive", "HOME": "/root"}

    def run(self, *command, timeout=600, check=True, **kwargs):
        return subprocess.run(["chroot", str(self.root), *command], env=self.env,
                              stdin=subprocess.DEVNULL, timeout=timeout, check=check,
                              **kwargs)

    def quiet(self, *command):
        """Runs a command whose output is shown only when it fails."""
        result = self.run(*command, check=False, capture_output=True, text=True)
        if result.returncode != 0:
            sys.stdout.write(result.stdout + result.stderr)
            raise AssertionError(f"{' '.join(command)} failed ({result.returncode})")

    def owned(self, packages):
        """The files and folders the packages installed."""
        if not packages:
            return set()
        listed = self.output("dpkg-query", "-L", *sorted(packages)).splitlines()
        return {os.path.normpath(line.lstrip("/")) for line in listed if line.startswith("/")}

    def output(self, *command):
        return self.run(*command, capture_output=True, text=True).stdout

    def packages(self):
        return set(self.output("dpkg-query", "-W", "-f", "${Package}\\n").split())

    def files(self):
        found = set()
        for folder, dirs, names in os.walk(self.root):
            rel = os.path.relpath(folder, self.root)
            dirs[:] = [d for d in dirs if os.path.normpath(os.path.join(rel, d)) not in VOLATILE]
            found |= {os.path.normpath(os.path.join(rel, n)) for n in names + dirs}
        return {f for f in found if f not in VOLATILE}


class ChrootSession(wine_e2e.Session):
    """The window driven as under wine, but started from the chroot on the host's Xvfb,
    which the chroot reaches through X's abstract socket."""

    def __init__(self, chroot, work):
        super().__init__(work)
        self.chroot = chroot
        self.env = dict(os.environ, LC_ALL="C.UTF-8")
        self.env.pop("WAYLAND_DISPLAY", None)

    def start_program(self, folder=None, program="/usr/bin/steamcalc"):
        env = ["env", f"DISPLAY={self.env['DISPLAY']}", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"]
        began = time.monotonic()
        self.program = start(["chroot", str(self.chroot.root), *env, program],
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             env=self.chroot.env)
        self.window = wait_for("the window", lambda: self.windows_named(wine_e2e.TITLE + " "),
                               60, 0.05)[0]
        return time.monotonic() - began

    def stop(self):
        pass


def check_window(session):
    shown = session.start_program()
    log(f"ok: window shown {shown:.2f} s after the start")
    wine_e2e.check_equal("window size at the X server's 100 dpi", session.window_size(),
                         WINDOW_SIZE)
    began = time.monotonic()
    wine_e2e.solve_worked_flow(session)
    log(f"the worked example typed, computed and read back in {time.monotonic() - began:.1f} s")
    wine_e2e.exit_by_button(session)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--deb", required=True)
    parser.add_argument("--arch", required=True)
    parser.add_argument("--core-tests", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    if os.geteuid() != 0:
        raise AssertionError("the chroot test needs root")

    work = Path(args.work)
    root = work / f"{SUITE}-{args.arch}"
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    enable_emulation(args.arch)
    began = time.monotonic()
    subprocess.run(["mmdebstrap", "--quiet", "--variant=minbase", f"--architectures={args.arch}",
                    SUITE, str(root), f"deb {mirror()} {SUITE} main"], check=True)
    log(f"{SUITE} minbase for {args.arch} made in {time.monotonic() - began:.0f} s")
    chroot = Chroot(root)
    proc = root / "proc"
    subprocess.run(["mount", "-t", "proc", "proc", str(proc)], check=True)
    try:
        before_packages, before_files = chroot.packages(), chroot.files()
        shutil.copy(args.deb, root / "tmp/steamcalc.deb")
        # mmdebstrap leaves no package lists behind.
        chroot.quiet("apt-get", "update")
        chroot.quiet("apt-get", "install", "-y", "/tmp/steamcalc.deb")
        pulled = chroot.packages() - before_packages
        log(f"ok: installed with apt, {len(pulled)} packages with it")

        shutil.copy(args.core_tests, root / "tmp/steamcalc_core_tests")
        result = chroot.run("/tmp/steamcalc_core_tests", check=False, capture_output=True,
                            text=True)
        tail = result.stdout.strip().splitlines()[-3:]
        if result.returncode != 0:
            sys.stdout.write(result.stdout + result.stderr)
            raise AssertionError(f"the core tests failed in the chroot ({result.returncode})")
        log("ok: core tests in the chroot: " + " / ".join(tail))

        session = ChrootSession(chroot, str(work))
        session.env["DISPLAY"] = start_x_server(start)
        try:
            check_window(session)
        finally:
            stop_all()
        # Scaled by the desktop's Xft.dpi, as under Qt 6.
        session = ChrootSession(chroot, str(work))
        session.env["DISPLAY"] = start_x_server(start)
        try:
            subprocess.run(["xrdb", "-merge"], input="Xft.dpi: 144\n", text=True,
                           env=session.env, check=True, timeout=30)
            session.scale = 1.5
            session.start_program()
            wine_e2e.check_equal("window size at Xft.dpi 144", session.window_size(),
                                 SCALED_SIZE)
            wine_e2e.exit_by_button(session)
        finally:
            stop_all()

        (root / "tmp/steamcalc.deb").unlink()
        (root / "tmp/steamcalc_core_tests").unlink()
        chroot.quiet("apt-get", "purge", "-y", "steamcalc")
        chroot.quiet("apt-get", "autoremove", "--purge", "-y")
        left_packages = chroot.packages() - before_packages
        # apt never removes a package of priority required, even one it pulled in.
        kept = {p for p in left_packages
                if chroot.output("dpkg-query", "-W", "-f", "${Priority}", p) == "required"}
        left_packages -= kept
        left_files = {f for f in chroot.files() - before_files - chroot.owned(kept)
                      if not residue(f)}
        if left_packages or left_files:
            raise AssertionError(f"left after removal: packages {sorted(left_packages)}, "
                                 f"files {sorted(left_files)[:40]}")
        log("ok: purged with what it pulled in; nothing left"
            + (f" (apt keeps {', '.join(sorted(kept))}: priority required)" if kept else ""))
    finally:
        stop_all()
        subprocess.run(["umount", "--lazy", str(proc)], check=False)
    shutil.rmtree(root)
    return 0


if __name__ == "__main__":
    sys.exit(main())
