#!/usr/bin/python3
"""Reads the window through AT-SPI, the accessibility interface that Linux screen readers use.

screen_reader_check.py PROGRAM EXAMPLES

Starts PROGRAM (the window) on the lender file and lookup list of the folder EXAMPLES, copied into
a fresh folder, reads every control as a screen reader reaches it, presses Process through the
interface, reads the box with the total and closes it, then the box that tells the list's checks,
and checks what the status label announced on the way. It needs an X display and a D-Bus session
of its own (xvfb-run, dbus-run-session); the accessibility bus is started through that session, as
a screen reader has it started. Exits 77, "skipped", when Debian's python3-pyatspi is not
installed.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

try:
    import pyatspi
    from gi.repository import Gio, GLib
except ImportError:
    print("python3-pyatspi is not installed", file=sys.stderr)
    sys.exit(77)

TIMEOUT_SECONDS = 30


class CheckFailed(Exception):
    pass


def switch_accessibility_on():
    """Tells the desktop that a screen reader runs, as one does: the toolkit then serves it."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, -1, None)


def wait_for(what, condition):
    """Handles AT-SPI's events until `condition` gives a value, and gives it."""
    deadline = time.monotonic() + TIMEOUT_SECONDS
    while time.monotonic() < deadline:
        while GLib.MainContext.default().iteration(False):
            pass
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise CheckFailed(f"{what} did not come within {TIMEOUT_SECONDS} s")


def descendants(accessible):
    for child in accessible:
        if child is not None:
            yield child
            yield from descendants(child)


def find(root, role, name):
    return [a for a in descendants(root) if a.getRoleName() == role and a.name == name]


def one(root, role, name):
    matches = find(root, role, name)
    if len(matches) != 1:
        raise CheckFailed(f"{len(matches)} controls read as {role} \"{name}\", not one")
    return matches[0]


def alert_named(application, name):
    return next((c for c in application if c.getRoleName() == "alert" and c.name == name), None)


def labelled_by(accessible):
    return [relation.getTarget(i).name for relation in accessible.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for i in range(relation.getNTargets())]


def middle(accessible):
    """The height of the middle of the control on the screen."""
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.y + extents.height / 2


def press(accessible):
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        raise CheckFailed(f"{accessible.getRoleName()} \"{accessible.name}\" cannot be pressed")
    action.doAction(names.index("Press"))


def check(expected, actual, what):
    if actual != expected:
        raise CheckFailed(f"{what}: read as {actual!r}, not {expected!r}")
    print(f"{what}: {actual!r}")


def application_named(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for application in desktop:
        if application is not None and application.name == name and application.childCount:
            return application
    return None


def read_window(program, folder, announced, activated):
    switch_accessibility_on()
    window = subprocess.Popen([program, "county.csv", "parcels.txt"], cwd=folder)
    try:
        application = wait_for("the window", lambda: application_named("ostrivel"))
        frame = wait_for("the window \"Ostrivel\"",
                         lambda: next((c for c in application if c.name == "Ostrivel"), None))

        browse = find(frame, "push button", "Browse")
        for label, description in (("Lender File", "Browse for the lender file"),
                                   ("Lookup File", "Browse for the lookup file")):
            box = one(frame, "text", label)
            if label not in labelled_by(box):
                raise CheckFailed(f"the path box \"{label}\" is not labelled by its label")
            beside = min(browse, key=lambda button: abs(middle(button) - middle(box)))
            check(description, beside.description, f"the Browse button beside \"{label}\"")
        one(frame, "text", "List")
        process = one(frame, "push button", "Process")
        # The status label is the one label outside the group boxes.
        labels = [c for c in frame if c.getRoleName() == "label"]
        if len(labels) != 1:
            raise CheckFailed(f"{len(labels)} labels outside the group boxes, not one")
        status = labels[0]
        check("", status.name, "the status label at rest")
        for control in descendants(frame):
            if control.getRoleName() in ("text", "push button", "label"):
                print(f"{control.getRoleName()} {control.name!r} {control.description!r}")

        announced.clear()
        press(process)
        total = wait_for("the box with the total", lambda: alert_named(application, "Total"))
        one(total, "label", "Total: 50713.85")
        wait_for("the box with the total to become active", lambda: "Total" in activated)
        print("box \"Total\" read as an alert with its text \"Total: 50713.85\" once active")
        press(one(total, "push button", "OK"))

        # The list names two numbers twice: the box that tells so comes once the total is closed.
        checks = wait_for("the box with the checks",
                          lambda: alert_named(application, "Check the list"))
        texts = [c.name for c in descendants(checks) if c.getRoleName() == "label" and c.name]
        if not any("1700-121-004" in text and "1703-130-001" in text for text in texts):
            raise CheckFailed(f"the box \"Check the list\" does not name the numbers listed "
                              f"twice: {texts!r}")
        # A screen reader reads an alert's text as soon as the alert becomes the active window.
        wait_for("the box with the checks to become active", lambda: "Check the list" in activated)
        print(f"box \"Check the list\" read as an alert with its text {texts!r} once active")
        press(one(checks, "push button", "OK"))

        wait_for("the status \"Done\"", lambda: status.name == "Done")
        # The toolkit's event says that the name changed, not to what: a screen reader reads the
        # name when it takes the event. Each painted status text is announced once: "Loading
        # List...", "Trimming Lender File...", at least the first progress text, "Writing
        # Files...", "Freeing Memory..." and "Done".
        announcements = sum(1 for source in announced if source == status)
        print(f"status label: {announcements} changes announced, read at last as {status.name!r}")
        if announcements < 6:
            raise CheckFailed(f"the status label announced {announcements} changes, not 6 or more")
    finally:
        window.terminate()
        window.wait(TIMEOUT_SECONDS)


def main():
    program, examples = sys.argv[1], sys.argv[2]
    announced = []
    pyatspi.Registry.registerEventListener(
        lambda event: announced.append(event.source),
        "object:property-change:accessible-name")
    # The names of the alerts that became the active window.
    activated = []
    pyatspi.Registry.registerEventListener(
        lambda event: activated.append(event.source.name)
        if event.source.getRoleName() == "alert" else None, "window:activate")
    folder = tempfile.mkdtemp()
    try:
        for name in ("county.csv", "parcels.txt"):
            shutil.copy(os.path.join(examples, name), folder)
        read_window(program, folder, announced, activated)
    except CheckFailed as failure:
        print(f"screen reader check: {failure}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(folder)
    return 0


if __name__ == "__main__":
    sys.exit(main())
