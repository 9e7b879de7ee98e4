#!/usr/bin/python3
"""The built program under a real X11 window manager (openbox in a private Xvfb), driven with
xdotool, wmctrl and xclip as a person drives it. One row a run:

  placement WxH[@scale][+panel]  the frame's top-left: in the work area (the screen less a
                         panel of 32 px at the top, with +panel), centred where the frame fits,
                         at the area's top or left edge where it does not
  fixed                  a maximise request leaves the window at 777x571; it still moves
  habits                 a click back from another program selects the field's text, Alt+Tab
                         back keeps the caret; a double-click copies the whole number; the input
                         method's full-width forms type a number without a warning

    e2e_window_manager.py <source folder> <program> <row> [screen]

Every process it starts is ended before it returns, also on failure or timeout.
"""

import os
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "windows"))
from driving import start, start_x_server, stop_all, wait_for  # noqa: E402

TIMEOUT = 20.0
CLIENT = (777, 571)
CAPTION = "STEAM计算"


class Desktop:
    def __init__(self, size, scale):
        self.scale = scale
        # 96 dpi, so that Qt 5 takes the screen for a ratio of 1 as Qt 6 does.
        self.display = start_x_server(size=size, dpi=96)
        self.env = dict(os.environ, DISPLAY=self.display)
        start(["openbox"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("openbox", lambda: "window id" in self.run("xprop", "-root",
                                                              "_NET_SUPPORTING_WM_CHECK"),
                 TIMEOUT)
        self.width, self.height = map(int, size.split("x"))

    def add_top_panel(self, height):
        """A window that reserves the top of the screen, as a desktop's panel does."""
        start(["xmessage", "-geometry", "%dx%d+0+0" % (self.width, height), "panel"],
              env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        panel = wait_for("the panel", lambda: self.run(
            "xdotool", "search", "--onlyvisible", "--class", "Xmessage").split(), TIMEOUT)[0]
        strut = [0, 0, height, 0, 0, 0, 0, 0, 0, self.width - 1, 0, 0]
        self.run("xprop", "-id", panel, "-f", "_NET_WM_STRUT_PARTIAL", "32c", "-set",
                 "_NET_WM_STRUT_PARTIAL", ",".join(map(str, strut)))
        wait_for("the work area", lambda: self.work_area()[1] == height, TIMEOUT)

    def work_area(self):
        """x, y, width, height of the first desktop's work area."""
        out = self.run("xprop", "-root", "_NET_WORKAREA")
        if "=" not in out:
            return (0, 0, self.width, self.height)
        return tuple(int(v) for v in out.split("=")[1].split(",")[:4])

    def run(self, *args, check=False, **kwargs):
        return subprocess.run(args, env=self.env, capture_output=True, text=True, check=check,
                              **kwargs).stdout

    def start_program(self, program):
        process = start([program], env=dict(self.env, QT_QPA_PLATFORM="xcb",
                                            QT_SCALE_FACTOR=str(self.scale)),
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = wait_for("the window", lambda: self.visible_window(process.pid), TIMEOUT)
        # Managed: openbox has framed it and told its frame.
        wait_for("its frame", lambda: self.frame_extents(window), TIMEOUT)
        return process, window

    def visible_window(self, pid):
        found = self.run("xdotool", "search", "--onlyvisible", "--pid", str(pid)).split()
        return found[0] if found else None

    def frame_extents(self, window):
        """left, right, top, bottom"""
        out = self.run("xprop", "-id", window, "_NET_FRAME_EXTENTS")
        if "=" not in out:
            return None
        return tuple(int(v) for v in out.split("=")[1].split(","))

    def client_geometry(self, window):
        out = self.run("xwininfo", "-id", window)
        values = {}
        for line in out.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def frame_geometry(self, window):
        left, right, top, bottom = self.frame_extents(window)
        x, y, w, h = self.client_geometry(window)
        return x - left, y - top, w + left + right, h + top + bottom


def placement(desktop, program):
    _, window = desktop.start_program(program)
    time.sleep(0.3)  # no later move may follow
    x, y, w, h = desktop.frame_geometry(window)
    area_x, area_y, area_w, area_h = desktop.work_area()
    print("screen %dx%d at %s, work area %dx%d at (%d, %d): frame %dx%d at (%d, %d)"
          % (desktop.width, desktop.height, desktop.scale, area_w, area_h, area_x, area_y,
             w, h, x, y))
    for start_at, length, origin, area, axis in ((x, w, area_x, area_w, "x"),
                                                 (y, h, area_y, area_h, "y")):
        assert start_at >= origin, "the frame's %s is %d, off the work area" % (axis, start_at)
        start_at -= origin
        if length <= area:
            centred = (area - length) / 2
            # The window's units are rounded to the screen's pixels at a scale.
            assert abs(start_at - centred) <= 1 + desktop.scale, \
                "%s %d, not centred (%g)" % (axis, start_at, centred)
        else:
            assert start_at == 0, "%s %d: larger than the screen, not at its edge" % (axis,
                                                                                    start_at)


def fixed(desktop, program):
    _, window = desktop.start_program(program)
    before = desktop.frame_geometry(window)
    desktop.run("wmctrl", "-i", "-r", window, "-b", "add,maximized_vert,maximized_horz")
    time.sleep(0.5)
    assert desktop.client_geometry(window)[2:] == CLIENT, desktop.client_geometry(window)
    assert desktop.frame_geometry(window) == before, (desktop.frame_geometry(window), before)
    desktop.run("xdotool", "windowmove", window, "40", "30")
    wait_for("the window to move", lambda: desktop.frame_geometry(window)[:2] != before[:2],
             TIMEOUT)
    assert desktop.client_geometry(window)[2:] == CLIENT
    print("maximise refused: %dx%d; moved to %s" % (*CLIENT, desktop.frame_geometry(window)[:2]))


def field_centres(source):
    """Field name -> its centre in the window's client area, from the control table."""
    import click_places_test
    controls, _ = click_places_test.control_table(source)
    centres = {}
    for name, (frame, left, top, width, height, _) in controls.items():
        if frame:
            left += controls[frame][1]
            top += controls[frame][2]
        centres[name] = ((left + width / 2) / 15, (top + height / 2) / 15)
    return centres


def habits(desktop, program, source):
    _, window = desktop.start_program(program)
    centres = field_centres(source)
    x, y, _, _ = desktop.client_geometry(window)

    def click(name, repeat=1, dx=0):
        cx, cy = centres[name]
        desktop.run("xdotool", "mousemove", str(int(x + cx + dx)), str(int(y + cy)), "click",
                    "--repeat", str(repeat), "--delay", "60", "1")

    def keys(*names):
        desktop.run("xdotool", "key", "--delay", "30", *names)

    def type_text(text):
        desktop.run("xdotool", "type", "--delay", "60", text)

    def copied(name):
        """The field's whole text, through the clipboard."""
        click(name)
        keys("ctrl+a", "ctrl+c")
        time.sleep(0.2)
        return desktop.run("xclip", "-o", "-selection", "clipboard")

    def boxes():
        return len(desktop.run("xdotool", "search", "--onlyvisible", "--name", CAPTION).split())

    # A click back from another program into the field that had the focus.
    click("Text2_2")
    type_text("1234")
    time.sleep(0.2)
    other = start(["xmessage", "-geometry", "+0+0", "another program"], env=desktop.env)
    other_window = wait_for("the other window", lambda: desktop.run(
        "xdotool", "search", "--onlyvisible", "--class", "Xmessage").split(), TIMEOUT)[0]
    desktop.run("xdotool", "windowactivate", "--sync", other_window)
    time.sleep(0.3)
    click("Text2_2", dx=30)
    type_text("5")
    time.sleep(0.3)
    assert boxes() == 1, "a message box opened"
    # Away again, and back by the window manager alone: the caret stays after the 5.
    desktop.run("xdotool", "windowactivate", "--sync", other_window)
    time.sleep(0.3)
    desktop.run("xdotool", "windowactivate", "--sync", window)
    time.sleep(0.3)
    type_text("6")
    time.sleep(0.3)
    text = copied("Text2_2")
    assert text == "56", "after a click back and Alt+Tab back: %r" % text
    print("click back from another program: replaced; back by the window manager: caret kept")

    # A double-click and Ctrl+C copy the whole number.
    for name, number in (("Text2_0", "-73.9613"), ("Text2_1", "19401.6526")):
        # A lone "-" is no number and warns: the sign goes in last.
        click(name)
        type_text(number.lstrip("-"))
        if number.startswith("-"):
            keys("Home")
            type_text("-")
        keys("Tab")
        time.sleep(0.2)
        click(name)
        time.sleep(0.6)  # not a double-click with the entering click
        click(name, repeat=2, dx=-8)
        keys("ctrl+c")
        time.sleep(0.3)
        got = desktop.run("xclip", "-o", "-selection", "clipboard")
        assert got == number, "double-click copied %r of %r" % (got, number)
    print("double-click and Ctrl+C: the whole number")

    # The full-width forms of an input method, typed.
    for name, typed, number in (("Text2_0", "１２．５", "12.5"), ("Text2_1", "３|－", "-3"),
                                ("Text2_2", "1。5", "1.5")):
        click(name)
        time.sleep(0.6)
        click(name)  # into the field with the focus: the caret, then the whole text replaced
        keys("ctrl+a")
        # "|": the caret to the start, as a lone minus sign would warn.
        for i, part in enumerate(typed.split("|")):
            if i:
                keys("Home")
            type_text(part)
        time.sleep(0.3)
        assert boxes() == 1, "a warning for %s" % typed
        text = copied(name)
        assert text == number, "%s typed: %r" % (typed, text)
    print("full-width forms typed: numbers, no warning")


def main(source, program, row, screen):
    panel = screen.endswith("+panel")
    size, _, scale = screen.removesuffix("+panel").partition("@")
    desktop = Desktop(size, float(scale or 1))
    if panel:
        desktop.add_top_panel(32)
    if row == "placement":
        placement(desktop, program)
    elif row == "fixed":
        fixed(desktop, program)
    elif row == "habits":
        habits(desktop, program, source)
    else:
        sys.exit("no row " + row)


if __name__ == "__main__":
    if len(sys.argv) not in (4, 5):
        sys.exit("usage: e2e_window_manager.py <source folder> <program> <row> [WxH[@scale]]")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    try:
        main(sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3],
             sys.argv[4] if len(sys.argv) == 5 else "1024x768")
    finally:
        stop_all()
