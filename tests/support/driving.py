"""What the scripts that drive the built window from outside share: the processes they start,
each ended before the script returns, polling until something appears, and a private X server.
"""

import os
import subprocess
import time

children = []  # every process started through start(), newest last


# Wine has none of the Windows CJK families: Windows family -> the Linux stand-in the window's
# font code picks on Linux, for a wine prefix's font replacements.
FONT_REPLACEMENTS = {
    "SimSun": "Noto Sans Mono CJK SC",
    "NSimSun": "Noto Sans Mono CJK SC",
    "Microsoft YaHei": "WenQuanYi Micro Hei",
    "SimHei": "WenQuanYi Micro Hei",
}


def font_replacements(more=None):
    """The arguments of the `wine reg` runs that put the stand-ins (and `more`) into a
    prefix. HKCU is one for both registry views; the 64-bit one is named, as with wine32
    installed plain `wine reg` is the 32-bit reg.exe."""
    key = r"HKCU\Software\Wine\Fonts\Replacements"
    return [["reg", "add", key, "/v", family, "/t", "REG_SZ", "/d", stand_in, "/reg:64", "/f"]
            for family, stand_in in {**FONT_REPLACEMENTS, **(more or {})}.items()]


def start(args, **kwargs):
    process = subprocess.Popen(args, **kwargs)
    children.append(process)
    return process


def stop_all():
    for process in reversed(children):
        if process.poll() is None:
            process.terminate()
    for process in reversed(children):
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def wait_for(what, probe, timeout, interval=0.1):
    """Polls probe() until it returns something true; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(interval)


def start_x_server(start_process=start, size="1024x768", dpi=None):
    """A private Xvfb on the first free display, which it reports itself; returns ":N"."""
    read_end, write_end = os.pipe()
    # -noreset: a client that connects and leaves (the accessibility bus launcher setting its
    # root-window property, wine's helper processes) would otherwise reset the server, and a
    # client connecting in that moment is dropped.
    start_process(["Xvfb", "-displayfd", str(write_end), "-screen", "0", size + "x24",
                   "-nolisten", "tcp", "-noreset"] + (["-dpi", str(dpi)] if dpi else []),
                  pass_fds=(write_end,),
                  stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as report:
        number = report.readline().strip()
    if not number:
        raise AssertionError("Xvfb did not start")
    return ":" + number
