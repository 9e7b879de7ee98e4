#!/usr/bin/python3
"""The wine driver (wine_e2e.py) clicks controls by places of its own; they must be the places
the window's control table (ui/controls.h) gives, with each field at its calc::field index
(calc/request.h), or the driver would click beside a moved control.

    click_places_test.py <source folder>
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import wine_e2e  # noqa: E402

ROW = re.compile(r'\{\.name = "(?P<name>\w+)", \.kind = Kind::(?P<kind>\w+), '
                 r'\.parent = Parent::(?P<parent>\w+),\s*'
                 r'\.place = \{(?P<place>\d+, \d+, \d+, \d+)\}(?P<rest>.*?)\}(?=,\n)', re.S)


def field_indices(source):
    with open(os.path.join(source, "calc", "request.h"), encoding="utf-8") as header:
        text = header.read()
    block = text[text.index("namespace field {"):text.index("}  // namespace field")]
    return {name: int(value)
            for name, value in re.findall(r"inline constexpr int (\w+) = (\d+);", block)}


def control_table(source):
    """name -> (frame name or None, left, top, width, height, field index or None)."""
    with open(os.path.join(source, "ui", "controls.h"), encoding="utf-8") as header:
        text = header.read()
    table = text[text.index("inline constexpr Control controls[] = {"):]
    table = table[:table.index("\n};\n") + 2]
    indices = field_indices(source)
    rows = [match.groupdict() for match in ROW.finditer(table)]
    if len(rows) != table.count("{.name = "):
        raise AssertionError("a row of ui/controls.h was not read")
    frames = {}
    for row in rows:
        made = re.search(r"\.frame = Parent::(\w+)", row["rest"])
        if row["kind"] == "Frame" and made:
            frames[made.group(1)] = row["name"]
    controls = {}
    for row in rows:
        field = re.search(r"\.field = calc::field::(\w+)", row["rest"])
        controls[row["name"]] = (frames.get(row["parent"]) if row["parent"] != "Window" else None,
                                 *map(int, row["place"].split(", ")),
                                 indices[field.group(1)] if field else None)
    return controls, indices


def main():
    controls, indices = control_table(sys.argv[1])
    faults = []
    by_field = {row[5]: name for name, row in controls.items() if row[5] is not None}
    for key, place in wine_e2e.CONTROLS.items():
        name = by_field.get(key) if isinstance(key, int) else key
        if name not in controls:
            faults.append(f"{key!r}: no such control in ui/controls.h")
        elif tuple(place) != controls[name][:5]:
            faults.append(f"{key!r} ({name}): the driver has {place}, the window "
                          f"{controls[name][:5]}")
    for frame, corner in wine_e2e.FRAMES.items():
        expected = (0, 0) if frame is None else controls.get(frame, (None, None, None))[1:3]
        if tuple(corner) != tuple(expected):
            faults.append(f"{frame}: the driver has {corner}, the window {expected}")
    missing = sorted(set(by_field) - set(wine_e2e.CONTROLS))
    if missing:
        faults.append(f"fields the driver cannot click: {missing}")
    if faults:
        raise AssertionError("\n".join(faults))
    print(f"{len(wine_e2e.CONTROLS)} click places and {len(wine_e2e.FRAMES) - 1} frames agree "
          "with ui/controls.h")


if __name__ == "__main__":
    main()
