#!/usr/bin/python3
"""Times the Windows window under Wine as a clerk waits for it, beside the Windows batch command
under Wine on the same files.

usage: wine_window_bench.py RUNNER PREFIX WINDOW_EXE BATCH_EXE LENDER_FILE LIST_FILE...

RUNNER runs a Windows program in the Wine prefix PREFIX (cmake/run-under-wine); the files are Unix
paths, given to the programs as Wine's Z: paths. For each list file: the window is started with
both files on its command line, Process is clicked with an input event sent through the X server,
and the time from the click to the "Total" box is taken, in a fresh window each time; the batch
command's time is that of its whole process. Medians of five of each. Needs DISPLAY and
python3-xlib, and a Wine server kept up for the whole bench, so that each program's start does not
also start Wine.
"""
import statistics
import subprocess
import sys
import tempfile
import time

from window_bench import PROCESS, RUNS, Screen

# Where the window's client area lies inside the window shown on the display: Wine draws the frame
# itself where no window manager runs.
FRAME = (3, 19)


def wine_path(path):
    return "Z:" + path.replace("/", "\\")


def window_run(screen, command, folder):
    program = subprocess.Popen(command, cwd=folder, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    window, _ = screen.wait_for_window("Ostrivel")
    # Given files are taken and the window painted before the clerk clicks.
    time.sleep(3)
    _, took = screen.click_to_total(window, FRAME)
    program.kill()
    program.wait()
    return took


def batch_run(command, folder):
    start = time.perf_counter()
    subprocess.run(command, cwd=folder, stdout=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def main():
    runner, prefix, window, batch, lender = sys.argv[1:6]
    screen = Screen()
    print("Windows programs under Wine; times in s")
    print(f"{'lines':>9} | {'batch':>6} | {'window':>6} {'x':>5}")
    for lookup in sys.argv[6:]:
        with open(lookup, "rb") as lines:
            count = sum(1 for _ in lines)
        files = [wine_path(lender), wine_path(lookup)]
        with tempfile.TemporaryDirectory() as folder:
            batch_time = statistics.median(
                batch_run([runner, prefix, batch, "--quiet", "--lender", *files[:1], "--lookup",
                           *files[1:]], folder) for _ in range(RUNS))
            window_time = statistics.median(
                window_run(screen, [runner, prefix, window, *files], folder) for _ in range(RUNS))
        print(f"{count:>9} | {batch_time:6.2f} | {window_time:6.2f} {window_time / batch_time:5.2f}",
              flush=True)
    print("window: ostrivel.exe started with both files, click to Total; x: window / batch")


if __name__ == "__main__":
    main()
