#!/usr/bin/python3
"""Drives the real window on an X display as a clerk would, with input events sent through the X
server, and times what the clerk waits for; runs the batch command on the same files beside it.

usage: window_bench.py WINDOW_PROGRAM BATCH_COMMAND LENDER_FILE LIST_FILE...

For each list file, in a fresh window each time:
  file:  the two paths typed, Process clicked: the time from the click to the "Total" box; then the
         lookup path emptied and Process clicked again, which runs on the list already in the box;
         the difference is what loading the list into the box took. Medians of five of each.
  paste: the lender path typed, the list pasted into the box from the clipboard: the time from the
         key press until the window answers again; then Process clicked, timed to the "Total" box,
         the median of five runs.
The first run in a window also pays for taking its memory from the system, as every run of the
batch command does; later runs reuse what the window has freed.
The window's peak memory is taken when it has been closed. The batch command's time and peak are
those of its median run of five. Needs DISPLAY, python3-xlib and xclip.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

import Xlib.error
from Xlib import X, display
from Xlib.ext import xtest
from Xlib.protocol import event

# Runs of each kind whose median is given; the machine may be shared.
RUNS = 5

# Centres of the controls in the window's client area, from the window's fixed design.
DATA_PATH = (203, 45)
LIST_PATH = (203, 100)
LIST_BOX = (243, 338)
PROCESS = (241, 540)


class Screen:
    """The X display: sends input, watches windows being shown and asks a window to answer."""

    def __init__(self):
        self.display = display.Display()
        self.root = self.display.screen().root
        # Windows shown are told by SubstructureNotify; answers to pings come as StructureNotify.
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask | X.StructureNotifyMask)
        self.protocols = self.display.intern_atom("WM_PROTOCOLS")
        self.delete = self.display.intern_atom("WM_DELETE_WINDOW")
        self.ping = self.display.intern_atom("_NET_WM_PING")
        self.pings = 0

    def wait_for_window(self, name):
        """Waits until a top-level window of that name is shown; gives it and the moment."""
        while True:
            shown = self.display.next_event()
            if shown.type != X.MapNotify:
                continue
            try:
                if shown.window.get_wm_name() == name:
                    return shown.window, time.perf_counter()
            except Xlib.error.XError:  # a window gone before its name could be read
                continue

    def click(self, window, place, frame=(0, 0)):
        """Clicks at a place of the window's client area, which lies at `frame` in the window shown
        on the display."""
        origin = window.get_geometry()
        xtest.fake_input(self.display, X.MotionNotify, x=origin.x + frame[0] + place[0],
                         y=origin.y + frame[1] + place[1])
        xtest.fake_input(self.display, X.ButtonPress, 1)
        xtest.fake_input(self.display, X.ButtonRelease, 1)
        self.display.sync()

    def key(self, keysym, *modifiers):
        code = self.display.keysym_to_keycode(keysym)
        shift = self.display.keycode_to_keysym(code, 0) != keysym
        held = [self.display.keysym_to_keycode(m) for m in modifiers]
        if shift:
            held.append(self.display.keysym_to_keycode(0xFFE1))  # Shift_L
        for each in held:
            xtest.fake_input(self.display, X.KeyPress, each)
        xtest.fake_input(self.display, X.KeyPress, code)
        xtest.fake_input(self.display, X.KeyRelease, code)
        for each in reversed(held):
            xtest.fake_input(self.display, X.KeyRelease, each)

    def type(self, text):
        for character in text:
            self.key(ord(character))  # keysyms of printable ASCII are their codes
        self.display.sync()

    def empty_box(self):
        self.key(ord("a"), 0xFFE3)  # Control_L + a selects all
        self.key(0xFF08)  # BackSpace
        self.display.sync()

    def answer(self, window):
        """Asks the window's program to answer a ping, and waits until it has: it then has handled
        every event sent before. Gives the moment of the answer."""
        self.pings += 1
        request = event.ClientMessage(window=window, client_type=self.protocols,
                                      data=(32, [self.ping, self.pings, window.id, 0, 0]))
        window.send_event(request)
        self.display.flush()
        while True:
            reply = self.display.next_event()
            if (reply.type == X.ClientMessage and reply.client_type == self.protocols
                    and reply.data[1][1] == self.pings):
                return time.perf_counter()

    def close(self, window):
        request = event.ClientMessage(window=window, client_type=self.protocols,
                                      data=(32, [self.delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(request)
        self.display.flush()

    def click_to_total(self, window, frame=(0, 0)):
        """Clicks Process and waits for the "Total" box; gives the box and the time from the click
        to it."""
        self.click(window, PROCESS, frame)
        clicked = time.perf_counter()
        box, shown = self.wait_for_window("Total")
        return box, shown - clicked

    def run_to_total(self, window):
        """Clicks Process and waits for the "Total" box; closes the box and waits for the run to
        end. Gives the time from the click to the box."""
        box, took = self.click_to_total(window)
        self.close(box)
        # The first answer may come from the box's own event loop; the second comes after the run.
        self.answer(window)
        self.answer(window)
        return took


def run_window(program, folder, drive):
    """Starts the window in the folder, lets `drive` work it, closes it; gives what `drive` gave and
    the window's peak memory in bytes."""
    screen = Screen()
    env = dict(os.environ, HOME=folder, QT_QPA_PLATFORM="xcb")
    process = subprocess.Popen([program], cwd=folder, env=env, stderr=subprocess.PIPE)
    window, _ = screen.wait_for_window("Ostrivel")
    screen.answer(window)
    result = drive(screen, window)
    screen.close(window)
    _, status, usage = os.wait4(process.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"the window failed:\n{process.stderr.read().decode()}")
    return result, usage.ru_maxrss * 1024


def file_case(lender, lookup):
    def drive(screen, window):
        # Each click is answered before keys follow, so that they go to the box it focused.
        screen.click(window, DATA_PATH)
        screen.answer(window)
        screen.type(lender)
        with_loading, from_box = [], []
        for _ in range(RUNS):
            screen.click(window, LIST_PATH)
            screen.answer(window)
            screen.empty_box()
            screen.type(lookup)
            with_loading.append(screen.run_to_total(window))
            screen.click(window, LIST_PATH)
            screen.answer(window)
            screen.empty_box()
            from_box.append(screen.run_to_total(window))
        return statistics.median(with_loading), statistics.median(from_box)
    return drive


def paste_case(lender, lookup):
    def drive(screen, window):
        screen.click(window, DATA_PATH)
        screen.answer(window)
        screen.type(lender)
        # xclip holds the clipboard until one paste has taken the list, then ends.
        clipboard = subprocess.Popen(
            ["xclip", "-quiet", "-selection", "clipboard", "-loops", "1", "-i", lookup],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)
        screen.click(window, LIST_BOX)
        screen.answer(window)
        screen.key(ord("v"), 0xFFE3)  # Control_L + v
        screen.display.sync()
        pressed = time.perf_counter()
        # The window answers pings while it waits for the clipboard, so the answer is asked for
        # once the list has been handed over, and again after that answer.
        clipboard.wait()
        screen.answer(window)
        pasted = screen.answer(window) - pressed
        return pasted, statistics.median(screen.run_to_total(window) for _ in range(RUNS))
    return drive


def run_batch(batch, lender, lookup, folder):
    runs = []
    for _ in range(RUNS):
        start = time.perf_counter()
        process = subprocess.Popen([batch, "--quiet", "--lender", lender, "--lookup", lookup],
                                   cwd=folder, stdout=subprocess.DEVNULL)
        _, status, usage = os.wait4(process.pid, 0)
        runs.append((time.perf_counter() - start, usage.ru_maxrss * 1024))
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit(f"{batch} failed")
    return sorted(runs)[RUNS // 2]


def main():
    program, batch, lender = sys.argv[1], sys.argv[2], sys.argv[3]
    subprocess.run(["cat", lender], stdout=subprocess.DEVNULL, check=True)  # warm the file cache
    print(f"lender file {os.path.getsize(lender) / 1e6:.0f} MB; times in s, peaks in MB")
    print(f"{'lines':>9} | {'batch':>6} {'peak':>5} | {'window':>6} {'x':>5} {'peak':>5} "
          f"{'+MB':>4} | {'box run':>7} {'loaded':>6} | {'pasted':>6} {'window':>6} {'peak':>5}")
    for lookup in sys.argv[4:]:
        with open(lookup, "rb") as lines:
            count = sum(1 for _ in lines)
        with tempfile.TemporaryDirectory() as folder:
            batch_time, batch_peak = run_batch(batch, lender, lookup, folder)
            (with_loading, from_box), file_peak = run_window(program, folder,
                                                             file_case(lender, lookup))
            (pasted, pasted_run), paste_peak = run_window(program, folder,
                                                          paste_case(lender, lookup))
        print(f"{count:>9} | {batch_time:6.2f} {batch_peak / 1e6:5.0f} | {with_loading:6.2f} "
              f"{with_loading / batch_time:5.2f} {file_peak / 1e6:5.0f} "
              f"{(file_peak - batch_peak) / 1e6:4.0f} | {from_box:7.2f} "
              f"{with_loading - from_box:6.2f} | {pasted:6.2f} {pasted_run:6.2f} "
              f"{paste_peak / 1e6:5.0f}", flush=True)
    print("window: click to Total with the list loaded from its file; x: window / batch; +MB: "
          "window peak - batch peak; box run: click to Total on the list already in the box; "
          "loaded: window - box run; pasted: Ctrl+V to the window answering again; then the "
          "click to Total on the pasted list, and that window's peak")


if __name__ == "__main__":
    main()
