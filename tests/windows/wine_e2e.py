#!/usr/bin/python3
"""The Windows program from its zip, under wine in a private X server, driven like a person
with xdotool: typing into fields, clicking buttons and the list. Field texts are read through
the clipboard (click, Ctrl+A, Ctrl+C); message boxes with Ctrl+C, which Qt's message box on
Windows answers with its caption, text and buttons.

    wine_e2e.py ZIP                      the test
    wine_e2e.py ZIP --dpi 144            the worked example on a screen of 144 dpi: the window
                                         scaled by 1.5, its size in device pixels checked
    wine_e2e.py ZIP --screenshot PNG     only the window as it opens, as a picture
    wine_e2e.py ZIP --habits             a click back from another program's window, and the
                                         input method's full-width forms

Wine has none of the Windows CJK families, so the test's own wine prefix maps them to the
Linux stand-ins the window uses on Linux. Every process it starts ends before it returns, also
on failure or timeout; the prefix and the unpacked program are removed.
"""

import argparse
import collections
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from driving import (FONT_REPLACEMENTS, font_replacements, start,  # noqa: E402
                     start_x_server, stop_all, wait_for as poll)

TIMEOUT = 30.0  # seconds for anything to appear under wine
TITLE = "STEAM计算"

# Places in twips (15 to a pixel): the frames on the window, the controls in their frame.
FRAMES = {None: (0, 0), "Frame1": (240, 1560), "Frame2": (5640, 1560)}
CONTROLS = {
    0: ("Frame1", 1560, 720, 2055, 495),
    1: ("Frame1", 1560, 1612, 2055, 495),
    2: ("Frame1", 1560, 2504, 2055, 495),
    10: ("Frame1", 1560, 3396, 2055, 495),
    3: ("Frame2", 2040, 420, 2055, 495),
    4: ("Frame2", 2040, 1005, 2055, 495),
    9: ("Frame2", 2040, 1590, 2055, 495),
    5: ("Frame2", 2040, 2880, 2055, 495),
    6: ("Frame2", 2040, 3600, 2055, 495),
    7: ("Frame2", 2040, 5040, 2055, 495),
    8: ("Frame2", 2040, 5760, 2055, 495),
    "List1": ("Frame1", 1560, 4290, 2055, 495),
    "Option1_0": ("Frame2", 240, 2340, 1335, 375),
    "Option1_1": ("Frame2", 255, 4500, 1335, 375),
    "Command2": ("Frame2", 2370, 2385, 1335, 405),
    "Command1": ("Frame2", 2400, 4560, 1335, 405),
    "Command3": (None, 1830, 7320, 2010, 585),
}

# Wine's system colours, which Qt's Windows palette takes: the window (a list's background),
# the highlight and its text; and the list's own dark green.
BASE, HIGHLIGHT, HIGHLIGHTED_TEXT = (255, 255, 255), (48, 150, 250), (255, 255, 255)
LIST_TEXT = (0, 64, 0)
# The list's row inside its sunken border (2 px) and the focus frame (1 px), left of the scroll
# bar: left, top, right, bottom.
LIST_ROW_INSET = (3, 3, 20, 3)

GUARD_FLOW = "请输入差压值!"
FIELD_WARNING = "您输入错了,OK?"
INVALID_OPERATION = "错误码4  原因:无效运算\r\n请输入正确数值!!"


class Session:
    def __init__(self, work):
        self.work = work
        self.env = dict(os.environ, WINEPREFIX=os.path.join(work, "prefix"), WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=", LC_ALL="C.UTF-8")
        self.env.pop("WAYLAND_DISPLAY", None)
        self.window = None
        self.program = None
        self.scale = 1.0  # device pixels to a window pixel: the screen's dpi / 96

    def start(self, args, **kwargs):
        return start(args, env=self.env, stdin=subprocess.DEVNULL, **kwargs)

    def run(self, *args, check=True, timeout=TIMEOUT):
        return subprocess.run(args, env=self.env, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, check=check, timeout=timeout)

    def wine(self, *args, check=True, timeout=120):
        """Runs a wine program whose output no one reads; its exit code. Its output goes
        nowhere: a pipe would stay open in the wine server it starts, until that ends."""
        done = subprocess.run(["wine", *args], env=self.env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=timeout, check=check)
        return done.returncode

    def start_x_server(self, size="1024x768"):
        self.env["DISPLAY"] = start_x_server(self.start, size)

    def set_dpi(self, dpi):
        """The screen's dpi, as Windows' display settings set it for the logged-on user."""
        key = r"HKCU\Control Panel\Desktop"  # one for both views; the 64-bit one named
        self.wine("reg", "add", key, "/reg:64", "/v", "LogPixels", "/t", "REG_DWORD", "/d",
                  str(dpi), "/f")
        self.scale = dpi / 96

    def prepare_prefix(self, more_replacements=None):
        """The prefix's first start creates it; the font map goes in before the program runs."""
        for reg in font_replacements(more_replacements):
            self.wine(*reg)

    def start_program(self, folder, program="steamcalc.exe"):
        self.program = self.start(["wine", program], cwd=folder,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = wait_for("the window", lambda: self.windows_named(TITLE + " "))[0]

    def windows_named(self, prefix):
        found = self.run("xdotool", "search", "--onlyvisible", "--name", "STEAM", check=False)
        ids = []
        for wid in found.stdout.split():
            name = self.run("xdotool", "getwindowname", wid, check=False).stdout.rstrip("\n")
            if name == prefix or (prefix.endswith(" ") and name.startswith(prefix)):
                ids.append(wid)
        return ids

    def message_boxes(self):
        return self.windows_named(TITLE)

    def key(self, *keys):
        self.run("xdotool", "key", "--delay", "30", *keys)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "40", "--", text)

    def click(self, control, dx=None):
        frame, left, top, width, height = CONTROLS[control]
        frame_left, frame_top = FRAMES[frame]
        x = round((frame_left + left + (width // 2 if dx is None else dx)) / 15 * self.scale)
        y = round((frame_top + top + height // 2) / 15 * self.scale)
        self.run("xdotool", "mousemove", "--window", self.window, str(x), str(y), "click", "1")
        time.sleep(0.2)

    def clipboard(self):
        return self.run("xclip", "-o", "-selection", "clipboard", check=False).stdout

    def copy(self, *keys_first):
        """Empties the clipboard, sends the keys and Ctrl+C, and waits for what arrives."""
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], env=self.env, input="\x00",
                       text=True, check=True, timeout=TIMEOUT)
        if keys_first:
            self.key(*keys_first)
        self.key("ctrl+c")
        return wait_for("the clipboard", lambda: self.clipboard().replace("\x00", ""))

    def read_field(self, index):
        self.click(index)
        return self.copy("ctrl+a")

    def set_field(self, index, text):
        self.click(index)
        self.key("ctrl+a")
        self.type(text)

    def expect_message(self, text):
        """The one open message box: its caption, text and only button; closed with Enter."""
        box = wait_for("a message box", self.message_boxes)
        copied = self.copy().replace("\r\n", "\n")
        parts = [part.strip("\n") for part in copied.split("---------------------------\n")]
        parts = [part for part in parts if part]
        expected = [TITLE, text.replace("\r\n", "\n"), "确定"]
        check_equal("message box (caption, text, button)",
                    [parts[0], parts[1], parts[2].strip()] if len(parts) >= 3 else parts,
                    expected)
        self.key("Return")
        wait_for("the message box to close", lambda: box[0] not in self.message_boxes())

    def window_size(self):
        shown = self.run("xdotool", "getwindowgeometry", "--shell", self.window).stdout
        fields = dict(line.split("=", 1) for line in shown.split())
        return int(fields["WIDTH"]), int(fields["HEIGHT"])

    def screenshot(self, path):
        self.run("import", "-window", self.window, "png:" + path)

    def pixels(self, control, inset):
        """How many pixels of each colour (r, g, b) a control shows, `inset` pixels in from
        each side, read from a screenshot of the window (ImageMagick's import)."""
        frame, left, top, width, height = CONTROLS[control]
        frame_left, frame_top = FRAMES[frame]
        x, y = (frame_left + left) // 15 + inset[0], (frame_top + top) // 15 + inset[1]
        w, h = width // 15 - inset[0] - inset[2], height // 15 - inset[1] - inset[3]
        shot = subprocess.run(["import", "-window", self.window, "-crop", f"{w}x{h}+{x}+{y}",
                               "-depth", "8", "rgb:-"], env=self.env, stdin=subprocess.DEVNULL,
                              capture_output=True, check=True, timeout=TIMEOUT).stdout
        return collections.Counter(tuple(shot[i:i + 3]) for i in range(0, len(shot), 3))

    def stop(self):
        if "DISPLAY" in self.env:
            subprocess.run(["wineserver", "-k"], env=self.env, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30,
                           check=False)


def wait_for(what, probe):
    return poll(what, probe, TIMEOUT, interval=0.2)


def check_equal(what, actual, expected):
    if actual != expected:
        raise AssertionError(f"{what}: expected {expected!r}, got {actual!r}")
    print(f"ok: {what}: {actual!r}")


def unpack(zip_path, work):
    with zipfile.ZipFile(zip_path) as archive:
        archive.extractall(os.path.join(work, "unpacked"))
    folders = os.listdir(os.path.join(work, "unpacked"))
    if len(folders) != 1:
        raise AssertionError(f"the zip should hold one folder, holds {folders}")
    return os.path.join(work, "unpacked", folders[0])


def read_fields(session, indices):
    return {index: session.read_field(index) for index in indices}


def drive(session):
    enabled_at_start = [0, 1, 2, 10, 3, 4, 9, 7, 8]
    check_equal("start values", read_fields(session, enabled_at_start),
                {index: ("0.101325" if index == 10 else "0") for index in enabled_at_start})

    check_picked_row(session)
    solve_worked_flow(session)

    # The flow just computed, solved back for the differential pressure.
    session.click("Option1_0", dx=120)
    session.set_field(5, "7.1793")
    session.click("Command2")
    check_equal("solve differential pressure, 过热", read_fields(session, [3, 4, 6, 9]),
                {3: "4.7510", 4: "53.0990", 6: "10000.0674", 9: "21.1015"})

    session.click("Option1_1", dx=120)
    session.set_field(7, "0")
    session.click("Command1")
    session.expect_message(GUARD_FLOW)

    # A negative differential pressure: the one error report, and no field changes.
    before = read_fields(session, [3, 4, 8, 9])
    session.set_field(7, "-10000")
    session.click("Command1")
    session.expect_message(INVALID_OPERATION)
    check_equal("results after the error report", read_fields(session, [3, 4, 8, 9]), before)

    session.click(0)
    session.key("ctrl+a", "BackSpace")
    session.expect_message(FIELD_WARNING)
    session.type("100")
    check_equal("bore after the warning", session.read_field(0), "100")

    exit_by_button(session)


def solve_worked_flow(session):
    """Bore 100 mm, 250 ℃, 1.0 MPa gauge, superheated, 10000 Pa: the worked flow case."""
    for index, text in [(0, "100"), (1, "250"), (2, "1.0"), (7, "10000")]:
        session.set_field(index, text)
    session.click("List1")  # its first row, "过热"
    session.click("Command1")
    check_equal("solve flow, 过热", read_fields(session, [3, 4, 8, 9]),
                {3: "4.7510", 4: "53.0988", 8: "7.1793", 9: "21.1015"})


def contrast(a, b):
    """WCAG 2 contrast ratio of two colours (r, g, b)."""
    def luminance(colour):
        linear = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
                  for c in (v / 255 for v in colour)]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
    dark, light = sorted((luminance(a), luminance(b)))
    return (light + 0.05) / (dark + 0.05)


def check_picked_row(session):
    """The category list's row as drawn, read from screenshots: white with dark green text
    while nothing is picked; once 过热 is picked, the system's highlight with its text, with
    the focus in the list and elsewhere, at least 3:1 from the white (Qt's Windows style drew
    it themed, a light blue of 1.99:1, and grey once the focus left)."""
    def row(what, background, text):
        time.sleep(0.3)  # let it paint
        counts = session.pixels("List1", LIST_ROW_INSET)
        drawn, most = counts.most_common(1)[0]
        check_equal(f"category row, {what}: background", drawn, background)
        if most * 10 < sum(counts.values()) * 7 or counts[text] < 20:
            raise AssertionError(f"category row, {what}: {counts.most_common(4)}")
        return drawn

    unpicked = row("nothing picked", BASE, LIST_TEXT)
    session.click("List1")
    picked = row("过热 picked, focused", HIGHLIGHT, HIGHLIGHTED_TEXT)
    session.click(0)
    row("过热 picked, focus on a field", HIGHLIGHT, HIGHLIGHTED_TEXT)
    apart = contrast(picked, unpicked)
    if apart < 3:
        raise AssertionError(f"picked and unpicked rows only {apart:.2f}:1 apart")
    print(f"ok: picked and unpicked rows {apart:.2f}:1 apart")


def exit_by_button(session):
    session.click("Command3")
    try:
        session.program.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        raise AssertionError("the program did not end after 退出") from None
    check_equal("exit code after 退出", session.program.returncode, 0)


def drive_scaled(session):
    """At 144 dpi the 777 x 571 window is 1.5 times the size in device pixels, and computes."""
    width, height = session.window_size()
    expected = (round(777 * session.scale), round(571 * session.scale))
    if abs(width - expected[0]) > 1 or abs(height - expected[1]) > 1:
        raise AssertionError(f"window at {session.scale}x: expected {expected} (+-1), "
                             f"got {(width, height)}")
    print(f"ok: window at {session.scale}x: {(width, height)}")
    solve_worked_flow(session)
    exit_by_button(session)


def drive_habits(session):
    """People's habits with the fields: a click back from another program's window into the
    field that had the focus replaces its text; the input method's full-width forms make a
    number without a warning. Under a window manager, as on a desktop: it activates a window
    on the press that clicks into it."""
    session.start(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("openbox", lambda: "window id" in session.run(
        "xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False).stdout)
    time.sleep(1)
    session.set_field(2, "1234")
    other = session.start(["wine", "notepad"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    notepad = wait_for("a second program's window", lambda: session.run(
        "xdotool", "search", "--onlyvisible", "--class", "notepad", check=False).stdout.split())
    session.run("xdotool", "mousemove", "--window", notepad[0], "60", "60", "click", "1")
    time.sleep(0.5)
    frame, left, top, width, height = CONTROLS[2]
    x = round((FRAMES[frame][0] + left + 1900) / 15 * session.scale)
    y = round((FRAMES[frame][1] + top + height // 2) / 15 * session.scale)
    session.run("xdotool", "mousemove", "--window", session.window, str(x), str(y))
    time.sleep(0.5)
    session.run("xdotool", "click", "1")
    time.sleep(0.3)
    session.type("5")
    time.sleep(0.3)
    if session.message_boxes():
        raise AssertionError("a message box after the click back")
    check_equal("压力 after a click back from another program", session.read_field(2), "5")
    other.terminate()

    # Pasted: wine's keyboard driver gives xdotool's remapped keys no character.
    for index, text, number in ((1, "１２．５", "12.5"), (0, "－3", "-3"), (2, "1。5", "1.5")):
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], env=session.env, input=text,
                       text=True, check=True, timeout=TIMEOUT)
        session.click(index)
        session.key("ctrl+a", "ctrl+v")
        time.sleep(0.3)
        if session.message_boxes():
            raise AssertionError("a warning for %s" % text)
        check_equal("%s pasted" % text, session.read_field(index), number)
    print("ok: a click back from another program; full-width forms pasted")
    exit_by_button(session)


def run_session(session, steps):
    """Runs steps() in the session; 0 when they pass, 1 with the failure said. Every process
    and the session's folder are gone afterwards, also when the test is terminated."""
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    try:
        steps()
        return 0
    except (AssertionError, subprocess.SubprocessError) as failure:
        print("FAIL:", failure, file=sys.stderr)
        return 1
    finally:
        session.stop()
        stop_all()
        shutil.rmtree(session.work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zip")
    parser.add_argument("--screenshot")
    parser.add_argument("--dpi", type=int)
    parser.add_argument("--habits", action="store_true")
    args = parser.parse_args()
    session = Session(tempfile.mkdtemp(prefix="steamcalc-wine-"))

    def steps():
        folder = unpack(args.zip, session.work)
        session.start_x_server("1920x1200" if args.dpi else "1024x768")
        session.prepare_prefix()
        if args.dpi:
            session.set_dpi(args.dpi)
        session.start_program(folder)
        if args.dpi:
            drive_scaled(session)
        elif args.habits:
            drive_habits(session)
        elif args.screenshot:
            time.sleep(2)  # let it paint
            session.screenshot(args.screenshot)
            print("wrote", args.screenshot)
        else:
            drive(session)

    return run_session(session, steps)


if __name__ == "__main__":
    sys.exit(main())
