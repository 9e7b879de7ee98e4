#!/usr/bin/python3
"""Starts the built program in a private X server and drives it from outside over AT-SPI,
the way a screen reader or a person would: types the inputs of the worked superheated
example, picks "过热", presses the compute button and reads the four results; then meets the guard message and
closes its box; writes 20,000 texts into a field while the warning they raise is open, which
must leave one box at a time and the program running; and ends the program with its exit
button.

Run inside its own session bus:  dbus-run-session -- /usr/bin/python3 e2e_atspi.py <program>
Every process it starts is ended before it returns, also on failure or timeout.
"""

import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from driving import start, start_x_server, stop_all, wait_for as poll  # noqa: E402

TIMEOUT = 20.0  # seconds for anything to appear
A_INPUTS = {"管径": "100", "温度": "250", "压力": "1.0", "差压（求流量）": "10000"}
A_RESULTS = {"蒸汽密度": "4.7510", "流速": "53.0988", "流量（求流量）": "7.1793", "热量": "21.1015"}


def wait_for(what, probe):
    return poll(what, probe, TIMEOUT)


def bus_has(name):
    from gi.repository import Gio, GLib
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                          "org.freedesktop.DBus", "NameHasOwner", GLib.Variant("(s)", (name,)),
                          None, Gio.DBusCallFlags.NONE, -1, None)
    return reply.unpack()[0]


def a11y_bus():
    """A connection of our own to the accessibility bus, for calls that wait for no reply."""
    from gi.repository import Gio, GLib
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1,
                                None).unpack()[0]
    return Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)


def set_text_contents_in_a_burst(bus, accessible, texts):
    """SetTextContents for each text, sent at once, and a last one that waits for its reply,
    which comes after the others were handled. A screen reader that waited for each would
    have waited for the box: the first text that is no number opens it inside its own call."""
    from gi.repository import Gio, GLib
    name, path, interface = accessible.app.bus_name, accessible.path, "org.a11y.atspi.EditableText"
    for text in texts[:-1]:
        message = Gio.DBusMessage.new_method_call(name, path, interface, "SetTextContents")
        message.set_body(GLib.Variant("(s)", (text,)))
        message.set_flags(Gio.DBusMessageFlags.NO_REPLY_EXPECTED)
        bus.send_message(message, Gio.DBusSendMessageFlags.NONE)
    bus.call_sync(name, path, interface, "SetTextContents", GLib.Variant("(s)", (texts[-1],)),
                  GLib.VariantType("(b)"), Gio.DBusCallFlags.NONE, int(TIMEOUT * 1000), None)


def do_action_in_a_burst(bus, accessible, count):
    """DoAction(0) so many times, sent at once, the last waiting for its reply."""
    from gi.repository import Gio, GLib
    name, path, interface = accessible.app.bus_name, accessible.path, "org.a11y.atspi.Action"
    for _ in range(count - 1):
        message = Gio.DBusMessage.new_method_call(name, path, interface, "DoAction")
        message.set_body(GLib.Variant("(i)", (0,)))
        message.set_flags(Gio.DBusMessageFlags.NO_REPLY_EXPECTED)
        bus.send_message(message, Gio.DBusSendMessageFlags.NONE)
    bus.call_sync(name, path, interface, "DoAction", GLib.Variant("(i)", (0,)),
                  GLib.VariantType("(b)"), Gio.DBusCallFlags.NONE, int(TIMEOUT * 1000), None)


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise AssertionError("no VmRSS for %d" % pid)


def walk(accessible):
    yield accessible
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def main(program):
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        sys.exit("run me inside dbus-run-session")
    os.environ["DISPLAY"] = start_x_server()
    # The accessibility bus must be up before the program starts, or it never registers.
    start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
          stderr=subprocess.DEVNULL)
    wait_for("the accessibility bus", lambda: bus_has("org.a11y.Bus"))

    import pyatspi

    app_process = start([program], env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                            QT_QPA_PLATFORM="xcb"))
    desktop = pyatspi.Registry.getDesktop(0)

    def window_controls():
        assert app_process.poll() is None, "the program ended by itself"
        for app in desktop:
            if app is not None and app.name == os.path.basename(program):
                named = {a.name: a for a in walk(app)
                         if a.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_PUSH_BUTTON,
                                            pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_ITEM)}
                if "计算（求流量）" in named and "热量" in named:
                    return app, named
        return None

    app, controls = wait_for("the window on the accessibility bus", window_controls)

    def text(name):
        return controls[name].queryText().getText(0, -1)

    def dialogs():
        return [a for a in walk(app) if a.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)]

    assert text("热量") == "0", text("热量")
    for name, value in A_INPUTS.items():
        controls[name].queryEditableText().setTextContents(value)
        assert text(name) == value, (name, text(name))
    controls["过热"].queryAction().doAction(0)
    wait_for("过热 selected",
             lambda: controls["过热"].getState().contains(pyatspi.STATE_SELECTED))
    controls["计算（求流量）"].queryAction().doAction(0)

    wait_for("the results", lambda: {n: text(n) for n in A_RESULTS} == A_RESULTS)
    assert not dialogs(), "a message box appeared"
    print("worked superheated example:", {n: text(n) for n in A_RESULTS})

    # A zero differential pressure stops at the guard: one box, closed by its one button.
    controls["差压（求流量）"].queryEditableText().setTextContents("0")
    controls["计算（求流量）"].queryAction().doAction(0)
    box = wait_for("the guard message", lambda: dialogs() and dialogs()[0])
    labels = [a.name for a in walk(box) if a.getRole() == pyatspi.ROLE_LABEL]
    assert "请输入差压值!" in labels, labels
    buttons = [a for a in walk(box) if a.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    assert len(buttons) == 1, [b.name for b in buttons]
    print("guard message:", labels, "button:", buttons[0].name)
    buttons[0].queryAction().doAction(0)
    wait_for("the box to close", lambda: not dialogs())
    assert {n: text(n) for n in A_RESULTS} == A_RESULTS, "a field changed"

    # 20,000 writes while the warning of the first is open, as fast as the bus takes them:
    # one box at a time, the program still running, and one more warning when the box closes,
    # as the last text is no number either. (Each used to open a box inside the last, and
    # this many overflowed the stack.)
    writes = ["x", "y"] * 10000
    set_text_contents_in_a_burst(a11y_bus(), controls["管径"], writes)

    seen = []  # what the last look found, for the failure message

    def all_written():
        assert app_process.poll() is None, "the program ended: %d" % app_process.returncode
        boxes = dialogs()
        assert len(boxes) <= 1, "%d message boxes open at once" % len(boxes)
        seen[:] = [len(boxes), text("管径")]
        return boxes and seen[1] == writes[-1] and boxes[0]

    def warning_button(box):
        labels = [a.name for a in walk(box) if a.getRole() == pyatspi.ROLE_LABEL]
        buttons = [a for a in walk(box) if a.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        return "您输入错了,OK?" in labels and len(buttons) == 1 and buttons[0]

    for what in ("the warning of the first write", "the warning of the last write"):
        try:
            box = wait_for(what, all_written)
        except AssertionError as failure:
            raise AssertionError("%s; boxes open, 管径: %s" % (failure, seen)) from None
        wait_for("its text and button", lambda: warning_button(box)).queryAction().doAction(0)
        wait_for("the box to close", lambda: all(d.path != box.path for d in dialogs()))
    wait_for("no box", lambda: not dialogs())
    assert app_process.poll() is None, "the program ended"
    print("20,000 writes while a warning was open: two warnings, one at a time")

    # 5,000 presses of 计算 while the guard message is open, as fast as the bus takes them:
    # they do nothing, so one box stays open and the memory stays flat (each used to open one
    # more box on top of the last). After the box, one press computes.
    controls["管径"].queryEditableText().setTextContents(A_INPUTS["管径"])
    controls["差压（求流量）"].queryEditableText().setTextContents("0")
    controls["计算（求流量）"].queryAction().doAction(0)
    box = wait_for("the guard message", lambda: dialogs() and dialogs()[0])
    before = resident_kib(app_process.pid)
    do_action_in_a_burst(a11y_bus(), controls["计算（求流量）"], 5000)
    time.sleep(0.5)  # the bus's press is an animated click, a tenth of a second later
    assert app_process.poll() is None, "the program ended"
    assert len(dialogs()) == 1, "%d message boxes open" % len(dialogs())
    grown = resident_kib(app_process.pid) - before
    # Under AddressSanitizer freed memory waits in its quarantine (up to 256 MB), so the figure
    # says nothing there; the other builds hold it.
    if "ASAN_OPTIONS" not in os.environ:
        assert grown < 10 * 1024, "the memory grew by %d KiB" % grown
    buttons = [a for a in walk(box) if a.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    buttons[0].queryAction().doAction(0)
    wait_for("the box to close", lambda: not dialogs())
    controls["差压（求流量）"].queryEditableText().setTextContents("10000")
    controls["热量"].queryEditableText().setTextContents("1")
    controls["计算（求流量）"].queryAction().doAction(0)
    wait_for("the results", lambda: text("热量") == A_RESULTS["热量"])
    assert not dialogs(), "a message box appeared"
    print("5,000 presses while a box was open: one box, memory %+d KiB; then one compute"
          % grown)

    controls["退出"].queryAction().doAction(0)
    code = app_process.wait(timeout=TIMEOUT)
    assert code == 0, "exit code %d" % code
    print("closed by 退出")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: e2e_atspi.py <program>")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    try:
        main(os.path.abspath(sys.argv[1]))
    finally:
        stop_all()
