#!/usr/bin/python3
"""scripts/screenshot.sh, as ./build.sh screenshot runs it, gives a PNG of the window's client
area: 777 × 571 pixels (a grab of the whole screen would be the X server's 1024 × 768), with
the window's colours in it (a window not yet painted would be one colour); and the text of the
fields the mode disables stands at 3:1 at least against their background, as the desktop's
palette draws it (Fusion's grey on grey was 1.62:1).

    e2e_screenshot.py <screenshot.sh> <program>
"""

import os
import struct
import subprocess
import sys
import tempfile

SIZE = (777, 571)


def png_size(path):
    with open(path, "rb") as png:
        head = png.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise AssertionError(f"{path} is no PNG")
    return struct.unpack(">II", head[16:24])


def luminance(grey):
    c = grey / 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def disabled_text_contrast(shot, source):
    """The lowest contrast of the darkest and the lightest grey inside each disabled field."""
    sys.path.insert(0, os.path.join(source, "tests", "windows"))
    import click_places_test
    controls, indices = click_places_test.control_table(source)
    lowest = None
    # 求差压's input and result, disabled in 求流量, the mode the window opens in.
    for name, (frame, left, top, width, height, field) in controls.items():
        if field not in (indices["massFlowInput"], indices["differentialPressureResult"]):
            continue
        left += controls[frame][1]
        top += controls[frame][2]
        box = "%dx%d+%d+%d" % (width // 15 - 8, height // 15 - 8, left // 15 + 4, top // 15 + 4)
        out = subprocess.run(["convert", shot, "-crop", box, "-colorspace", "gray", "-format",
                              "%[fx:minima.r*255] %[fx:maxima.r*255]", "info:"], check=True,
                             capture_output=True, text=True).stdout.split()
        dark, light = (luminance(float(v)) for v in out)
        ratio = (light + 0.05) / (dark + 0.05)
        lowest = ratio if lowest is None else min(lowest, ratio)
    return lowest


def main():
    script, program = sys.argv[1:3]
    with tempfile.TemporaryDirectory() as work:
        shot = f"{work}/screenshot.png"
        subprocess.run(["bash", script, program, shot], check=True, timeout=60,
                       stdin=subprocess.DEVNULL)
        size = png_size(shot)
        if size != SIZE:
            raise AssertionError(f"the screenshot is {size[0]} × {size[1]}, not the window's "
                                 f"{SIZE[0]} × {SIZE[1]}")
        colours = int(subprocess.run(["identify", "-format", "%k", shot], check=True,
                                     capture_output=True, text=True).stdout)
        if colours < 16:
            raise AssertionError(f"the screenshot has {colours} colours: no window drawn")
        source = os.path.dirname(os.path.dirname(os.path.abspath(script)))
        ratio = disabled_text_contrast(shot, source)
        if ratio < 3:
            raise AssertionError(f"disabled fields' text at {ratio:.2f}:1")
        print(f"{size[0]} × {size[1]}, {colours} colours; disabled text at {ratio:.2f}:1")


if __name__ == "__main__":
    main()
