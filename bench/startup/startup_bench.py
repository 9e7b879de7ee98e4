#!/usr/bin/python3
"""Start-up of the program against the toolkit's floor, side by side in one X server.

Each run starts the programs in turn and takes, for each, the wall time from starting the
process to its window's first paint on the screen and the process's peak resident memory
(measured once the window has been painted and has settled). A series is a number of such
runs; its ratios are the program's medians over the floor's. Several series in one call give
the spread of the ratios (min / median / max). The budget is against the floor "texts": a bare
Qt window of the same size holding one line edit and every text of the program in the
program's fonts, built by the same CMake, so the ratio leaves out what drawing Chinese costs any
window; at most 1.10 in time and in memory. The bare window without the texts, "floor", stays
as the reference that explains the texts floor.

  startup_bench.py [--build-dir DIR] [--runs N] [--series S] [--also NAME=PROGRAM ...]
  startup_bench.py --wine FOLDER [--runs N] [--series S]
  startup_bench.py --build-dir build/linux-amd64 --deb DEB [--runs N] [--series S]

--wine measures the Windows builds under wine: FOLDER holds steamcalc.exe with what it loads
(the unpacked zip) and the floors steamcalc_floor_window.exe and steamcalc_floor_texts.exe of
the same build. A wine server runs throughout, as Windows does; the memory is the peak resident
memory of the program's own wine process, read before it is ended.

--deb adds the program as a Linux package installs it, from the .deb unpacked into a temporary
folder: /opt/steamcalc with its own Qt, measured against the floors of the build that made it
(the linux-amd64 preset's, on the same Qt).

--also adds another build of the program to every run (another start-up to compare against
the same floor, such as the program before a change).

Needs Xvfb and libX11; uses only Python's standard library.
"""

import argparse
import ctypes
import glob
import ctypes.util
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF
SETTLE = 1.0  # seconds after the first paint before the memory is read
TIMEOUT = 30.0


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]


class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int),
                ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.POINTER(ctypes.c_uint32))]


def load_xlib():
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    xlib.XPending.argtypes = [ctypes.c_void_p]
    xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XGetImage.restype = ctypes.POINTER(XImage)
    xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                               ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return xlib


class Screen:
    """Watches the root window of a private X server for windows being mapped."""

    def __init__(self, xlib, display_name):
        self.xlib = xlib
        self.display = xlib.XOpenDisplay(display_name.encode())
        if not self.display:
            raise RuntimeError("cannot open display " + display_name)
        self.root = xlib.XDefaultRootWindow(self.display)
        xlib.XSelectInput(self.display, self.root, SUBSTRUCTURE_NOTIFY_MASK)
        xlib.XSync(self.display, 0)

    def next_map(self, deadline):
        event = XEvent()
        while time.monotonic() < deadline:
            while self.xlib.XPending(self.display):
                self.xlib.XNextEvent(self.display, ctypes.byref(event))
                if event.type == MAP_NOTIFY:
                    return ctypes.cast(ctypes.byref(event), ctypes.POINTER(XMapEvent))[0].window
            time.sleep(0.0005)
        raise RuntimeError("no window was shown")

    def painted(self, window):
        """True once a pixel near the window's top-left corner is no longer the black of the
        empty screen (the server is started with a black root and windows have no background)."""
        image = self.xlib.XGetImage(self.display, window, 5, 5, 1, 1, ALL_PLANES, Z_PIXMAP)
        if not image:
            return False
        pixel = image[0].data[0] & 0xFFFFFF
        self.xlib.XFree(image[0].data)
        self.xlib.XFree(image)
        return pixel != 0


def wine_process(program, prefix):
    """The pid of the wine process of `prefix` that runs `program` (a .exe), or None. Wine
    gives such a process the program's own path as its first argument."""
    for cmdline in glob.glob("/proc/[0-9]*/cmdline"):
        pid = cmdline.split("/")[2]
        try:
            with open(cmdline, "rb") as f:
                first = f.read().split(b"\0")[0]
            if first != program.encode():
                continue
            with open(f"/proc/{pid}/environ", "rb") as f:
                if b"WINEPREFIX=" + prefix.encode() not in f.read().split(b"\0"):
                    continue
        except OSError:
            continue
        return int(pid)
    return None


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError(f"no VmHWM for {pid}")


def until_painted(screen, program, start):
    """Seconds from `start` to the first paint of the next window shown, then a settling."""
    deadline = start + TIMEOUT
    window = screen.next_map(deadline)
    while not screen.painted(window):
        if time.monotonic() > deadline:
            raise RuntimeError(program + " never painted its window")
        time.sleep(0.0005)
    shown = time.monotonic() - start
    time.sleep(SETTLE)
    return shown


def measure(screen, program, env):
    """Seconds from start to the first paint, and peak resident memory in KiB."""
    if program.endswith(".exe"):
        return measure_under_wine(screen, program, env)
    start = time.monotonic()
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        shown = until_painted(screen, program, start)
    finally:
        process.send_signal(signal.SIGTERM)
    _, _, usage = os.wait4(process.pid, 0)
    process.returncode = 0  # reaped here; keep Popen from waiting again
    return shown, usage.ru_maxrss


def measure_under_wine(screen, program, env):
    start = time.monotonic()
    process = subprocess.Popen(["wine", program], env=env, cwd=os.path.dirname(program),
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        shown = until_painted(screen, program, start)
        pid = wine_process(program, env["WINEPREFIX"])
        if pid is None:
            raise RuntimeError("no wine process runs " + program)
        memory = peak_kib(pid)
        # The peak is read; a wine process may take its time over SIGTERM.
        os.kill(pid, signal.SIGKILL)
        process.wait(timeout=TIMEOUT)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    return shown, memory


def prepare_wine(env):
    """A private prefix with the CJK stand-ins and a wine server kept running."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                    "tests", "support"))
    from driving import font_replacements
    subprocess.run(["wine", "cmd", "/c", "exit"], env=env, stdin=subprocess.DEVNULL,
                   capture_output=True, check=True, timeout=120)
    for reg in font_replacements():
        subprocess.run(["wine", *reg], env=env, stdin=subprocess.DEVNULL, capture_output=True,
                       check=True, timeout=120)
    return subprocess.Popen(["wineserver", "-f", "-p"], env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


BUDGET = 1.10


def spread(values, scale=1.0, form="%.1f"):
    """min / median / max of values, each times scale."""
    return "/".join(form % (v * scale) for v in (min(values), statistics.median(values),
                                                   max(values)))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", default=os.path.join(here, "..", "..", "build", "default"))
    parser.add_argument("--runs", type=int, default=10, help="runs per series (10)")
    parser.add_argument("--series", type=int, default=5, help="series (5)")
    parser.add_argument("--also", action="append", default=[], metavar="NAME=PROGRAM",
                        help="another program to start in every run")
    parser.add_argument("--wine", metavar="FOLDER", help="the Windows builds, under wine")
    parser.add_argument("--deb", help="a Linux package: its program, unpacked, as 'packaged'")
    args = parser.parse_args()
    if args.wine:
        folder = os.path.abspath(args.wine)
        programs = {name: os.path.join(folder, file) for name, file in [
            ("steamcalc", "steamcalc.exe"), ("floor", "steamcalc_floor_window.exe"),
            ("texts", "steamcalc_floor_texts.exe")]}
    else:
        programs = {
            "steamcalc": os.path.join(args.build_dir, "ui", "steamcalc"),
            "floor": os.path.join(args.build_dir, "bench", "startup", "steamcalc_floor_window"),
            "texts": os.path.join(args.build_dir, "bench", "startup", "steamcalc_floor_texts"),
        }
    unpacked = None
    if args.deb:
        unpacked = tempfile.TemporaryDirectory(prefix="steamcalc-bench-deb-")
        subprocess.run(["dpkg-deb", "-x", args.deb, unpacked.name], check=True)
        programs["packaged"] = os.path.join(unpacked.name, "opt", "steamcalc", "bin", "steamcalc")
    for extra in args.also:
        name, _, path = extra.partition("=")
        if not name or not path or name in programs:
            sys.exit("--also wants a new NAME=PROGRAM: " + extra)
        programs[name] = path
    for path in programs.values():
        if not os.access(path, os.R_OK if args.wine else os.X_OK):
            sys.exit("not built: " + path)

    with tempfile.TemporaryFile() as report:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(report.fileno()), "-screen", "0",
                                 "1024x768x24", "-br", "-nolisten", "tcp", "-noreset"],
                                pass_fds=(report.fileno(),), stderr=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + TIMEOUT
            while True:
                report.seek(0)
                number = report.read().decode().strip()
                if number:
                    break
                if time.monotonic() > deadline or xvfb.poll() is not None:
                    sys.exit("Xvfb did not start")
                time.sleep(0.05)
            display = ":" + number
            env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
            env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
            server = None
            if args.wine:
                prefix = tempfile.mkdtemp(prefix="steamcalc-bench-wine-")
                env.update(WINEPREFIX=prefix, WINEDEBUG="-all",
                           WINEDLLOVERRIDES="mscoree,mshtml=")
                server = prepare_wine(env)
            screen = Screen(load_xlib(), display)
            # series[s][name]: the (seconds, KiB) of each run of series s
            series = [{name: [] for name in programs} for _ in range(args.series)]
            for name, path in programs.items():  # warm the caches; not counted
                measure(screen, path, env)
            for runs in series:
                for _ in range(args.runs):
                    for name, path in programs.items():
                        runs[name].append(measure(screen, path, env))
        finally:
            if server:
                subprocess.run(["wineserver", "-k"], env=env, check=False, timeout=30)
                server.wait()
                subprocess.run(["rm", "-rf", env["WINEPREFIX"]], check=False)
            xvfb.terminate()
            xvfb.wait()

    # Per series the medians of each program, then the ratios to the floor's.
    medians = [{name: (statistics.median(t for t, _ in runs[name]),
                       statistics.median(m for _, m in runs[name])) for name in programs}
               for runs in series]
    print("%d series of %d runs; min/median/max over the series' medians" %
          (args.series, args.runs))
    print("%-11s %22s %22s" % ("", "to first paint (ms)", "peak memory (MiB)"))
    for name in programs:
        print("%-11s %22s %22s" % (name, spread([m[name][0] for m in medians], 1000),
                                   spread([m[name][1] for m in medians], 1 / 1024)))
    for floor in ("floor", "texts"):
        for name in programs:
            if name in ("floor", "texts"):
                continue
            times = [m[name][0] / m[floor][0] for m in medians]
            memory = [m[name][1] / m[floor][1] for m in medians]
            print("%-11s %22s %22s   %s / %s" % ("ratio", spread(times, form="%.2f"),
                                                  spread(memory, form="%.2f"), name, floor))
    print("budget: at most %.2f for each ratio / texts" % BUDGET)
    return 0


if __name__ == "__main__":
    sys.exit(main())
