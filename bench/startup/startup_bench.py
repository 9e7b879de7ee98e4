#!/usr/bin/python3
"""Start-up of the program against the toolkit's floor, side by side in one X server.

For each of several runs, started in turn: the wall time from starting the process to its
window's first paint on the screen, and the process's peak resident memory (measured once the
window has been painted and has settled). Prints the medians and the two ratios
program / floor; the goal is at most 1.25 for both. The floor is a bare Qt window of the same
size holding one line edit, built by the same CMake.

  startup_bench.py [--build-dir DIR] [--runs N]

Needs Xvfb and libX11; uses only Python's standard library.
"""

import argparse
import ctypes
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


def measure(screen, program, env):
    """Seconds from start to the first paint, and peak resident memory in KiB."""
    start = time.monotonic()
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        deadline = start + TIMEOUT
        window = screen.next_map(deadline)
        while not screen.painted(window):
            if time.monotonic() > deadline:
                raise RuntimeError(program + " never painted its window")
            time.sleep(0.0005)
        shown = time.monotonic() - start
        time.sleep(SETTLE)
    finally:
        process.send_signal(signal.SIGTERM)
    _, _, usage = os.wait4(process.pid, 0)
    process.returncode = 0  # reaped here; keep Popen from waiting again
    return shown, usage.ru_maxrss


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", default=os.path.join(here, "..", "..", "build", "default"))
    parser.add_argument("--runs", type=int, default=20)
    args = parser.parse_args()
    programs = {
        "steamcalc": os.path.join(args.build_dir, "ui", "steamcalc"),
        "floor": os.path.join(args.build_dir, "bench", "startup", "steamcalc_floor_window"),
    }
    for path in programs.values():
        if not os.access(path, os.X_OK):
            sys.exit("not built: " + path)

    with tempfile.TemporaryFile() as report:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(report.fileno()), "-screen", "0",
                                 "1024x768x24", "-br", "-nolisten", "tcp"],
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
            screen = Screen(load_xlib(), display)
            results = {name: [] for name in programs}
            for name, path in programs.items():  # warm the caches; not counted
                measure(screen, path, env)
            for _ in range(args.runs):
                for name, path in programs.items():
                    results[name].append(measure(screen, path, env))
        finally:
            xvfb.terminate()
            xvfb.wait()

    medians = {}
    print("%-10s %14s %16s   (median of %d runs)" % ("", "to first paint", "peak memory",
                                                     args.runs))
    for name, runs in results.items():
        time_ms = statistics.median(t for t, _ in runs) * 1000
        memory_mib = statistics.median(m for _, m in runs) / 1024
        medians[name] = (time_ms, memory_mib)
        spread = "%.0f-%.0f ms" % (min(t for t, _ in runs) * 1000, max(t for t, _ in runs) * 1000)
        print("%-10s %11.1f ms %12.1f MiB   %s" % (name, time_ms, memory_mib, spread))
    time_ratio = medians["steamcalc"][0] / medians["floor"][0]
    memory_ratio = medians["steamcalc"][1] / medians["floor"][1]
    print("ratio      %11.2f    %13.2f       goal <= 1.25 each" % (time_ratio, memory_ratio))
    return 0


if __name__ == "__main__":
    sys.exit(main())
