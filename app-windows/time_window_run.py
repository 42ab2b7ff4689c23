#!/usr/bin/python3
"""Times one run from a window on an X display, as a clerk waits for it: the window is started with
a lender file and a lookup file given on its command line, Process is clicked with an input event
sent through the X server, and the time from the click to the "Total" box is printed.

usage: time_window_run.py FRAME_X FRAME_Y COMMAND...

COMMAND starts the window with both files given. FRAME_X and FRAME_Y are where the window's client
area lies inside the window shown on the display: 0 0 for the Linux window on a display without a
window manager; 3 19 for ostrivel.exe under Wine there, inside the frame that Wine draws itself.
Needs DISPLAY and python3-xlib. For example, under xvfb-run, on bench data M:

  time_window_run.py 3 19 cmake/run-under-wine build-windows/wine-prefix \\
      build-windows/app-windows/ostrivel.exe 'Z:\\...\\M\\lender.csv' 'Z:\\...\\M\\list.txt'
  time_window_run.py 0 0 build/app/ostrivel .../M/lender.csv .../M/list.txt
"""
import subprocess
import sys
import time

from Xlib import X, display
from Xlib.ext import xtest

# The centre of Process in the window's client area, from the window's fixed design.
PROCESS = (241, 540)


def wait_for_window(screen, name):
    """Waits until a top-level window of that name is shown; gives it and the moment."""
    while True:
        shown = screen.next_event()
        if shown.type != X.MapNotify:
            continue
        try:
            if shown.window.get_wm_name() == name:
                return shown.window, time.perf_counter()
        except Exception:  # a window gone before its name could be read
            continue


def main():
    frame_x, frame_y = int(sys.argv[1]), int(sys.argv[2])
    screen = display.Display()
    screen.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    program = subprocess.Popen(sys.argv[3:])
    window, _ = wait_for_window(screen, "Ostrivel")
    # Given files are taken and the window painted before the clerk clicks.
    time.sleep(3)
    origin = window.get_geometry()
    xtest.fake_input(screen, X.MotionNotify, x=origin.x + frame_x + PROCESS[0],
                     y=origin.y + frame_y + PROCESS[1])
    xtest.fake_input(screen, X.ButtonPress, 1)
    xtest.fake_input(screen, X.ButtonRelease, 1)
    screen.sync()
    clicked = time.perf_counter()
    _, shown = wait_for_window(screen, "Total")
    print(f"click to Total box: {shown - clicked:.2f} s", flush=True)
    program.kill()


if __name__ == "__main__":
    main()
