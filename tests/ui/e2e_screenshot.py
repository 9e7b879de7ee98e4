#!/usr/bin/python3
"""scripts/screenshot.sh, as ./build.sh screenshot runs it, gives a PNG of the window's client
area: 777 × 571 pixels (a grab of the whole screen would be the X server's 1024 × 768), with
the window's colours in it (a window not yet painted would be one colour).

    e2e_screenshot.py <screenshot.sh> <program>
"""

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
        print(f"{size[0]} × {size[1]}, {colours} colours")


if __name__ == "__main__":
    main()
