#!/usr/bin/python3
"""The program has no command line: started in a private X server with the toolkit's own
options (mirrored layout, another style, a style sheet, a window title), it shows the same
title and the same pixels as without them. The toolkit's QT_* environment variables still
act: QT_STYLE_OVERRIDE=windows changes the pixels, so the grab would see -style windows too.

Run inside its own session bus:  dbus-run-session -- /usr/bin/python3 e2e_no_command_line.py <program>
Every process it starts is ended before it returns, also on failure or timeout.
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from driving import start, start_x_server, stop_all, wait_for  # noqa: E402

TIMEOUT = 20.0


def window_of(process):
    def probe():
        if process.poll() is not None:
            raise AssertionError("the program ended with %d" % process.returncode)
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid)],
                               capture_output=True, text=True)
        return found.stdout.split()[0] if found.stdout.split() else None
    return wait_for("the window", probe, TIMEOUT)


def grab(window):
    return subprocess.run(["import", "-window", window, "-depth", "8", "rgb:-"],
                          capture_output=True, check=True).stdout


def settled_grab(window):
    """The window's pixels once two grabs a moment apart agree (the first paint is done)."""
    last = [None]

    def probe():
        pixels = grab(window)
        same = pixels == last[0]
        last[0] = pixels
        return pixels if same else None
    return wait_for("the window's first paint", probe, TIMEOUT, interval=0.3)


def run(program, args, env=None):
    """Title and pixels of the window the program opens; the program is ended after."""
    process = start([program] + args, env=dict(os.environ, QT_QPA_PLATFORM="xcb", **(env or {})),
                    stderr=subprocess.DEVNULL)
    window = window_of(process)
    title = subprocess.run(["xdotool", "getwindowname", window], capture_output=True,
                           text=True, check=True).stdout.rstrip("\n")
    pixels = settled_grab(window)
    process.terminate()
    process.wait(timeout=10)
    return title, pixels


def main(program):
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        sys.exit("run me inside dbus-run-session")
    os.environ["DISPLAY"] = start_x_server()
    with tempfile.TemporaryDirectory() as folder:
        red = os.path.join(folder, "red.qss")
        with open(red, "w") as sheet:
            sheet.write("* { background: red; color: red; border: 3px solid red; }\n")
        plain = run(program, [])
        options = ["-reverse", "-style", "windows", "-stylesheet", red, "-qwindowtitle", "X",
                   "-qwindowgeometry", "300x200+10+10"]
        with_options = run(program, options)
        styled_by_environment = run(program, [], {"QT_STYLE_OVERRIDE": "windows"})

    failures = []
    if not plain[0].startswith("STEAM计算"):
        failures.append("title without options: %r" % plain[0])
    if with_options[0] != plain[0]:
        failures.append("title with options: %r" % with_options[0])
    if with_options[1] != plain[1]:
        failures.append("the options changed the window's pixels")
    if styled_by_environment[1] == plain[1]:
        failures.append("QT_STYLE_OVERRIDE=windows changed nothing: the grab sees no style")
    if failures:
        raise AssertionError("; ".join(failures))
    print("same title and pixels with", " ".join(options))


if __name__ == "__main__":
    try:
        main(sys.argv[1])
    finally:
        stop_all()
