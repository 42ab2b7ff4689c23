#!/usr/bin/env python3
"""Runs the batch command on a generated lender file and lookup list several times and prints, for
the median run, how long each phase took, the whole run's wall time and peak memory, and the floor
measured in the same run: the time `cat LENDER > /dev/null` takes.

usage: measure.py BATCH_COMMAND DATA_FOLDER RUNS
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time


def timed(command, cwd):
    """Runs the command; gives its wall time in seconds, peak memory in bytes and stderr."""
    start = time.perf_counter()
    process = subprocess.Popen(command, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    err = process.stderr.read().decode()
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(command)} failed:\n{err}")
    return wall, usage.ru_maxrss * 1024, err


def main():
    batch, data, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    lender = os.path.join(data, "lender.csv")
    lookup = os.path.join(data, "list.txt")
    size = os.path.getsize(lender)
    subprocess.run(["cat", lender], stdout=subprocess.DEVNULL, check=True)  # warm the file cache

    results = []
    with tempfile.TemporaryDirectory() as folder:
        for _ in range(runs):
            floor, _, _ = timed(["sh", "-c", f"cat '{lender}' > /dev/null"], folder)
            wall, peak, err = timed(
                [batch, "--quiet", "--timings", "--lender", lender, "--lookup", lookup], folder)
            results.append((wall, peak, floor, err))

    results.sort(key=lambda result: result[0])
    wall, peak, floor, err = results[len(results) // 2]
    print(f"lender file {size / 1e6:.0f} MB, {runs} runs, the median run:")
    print(err, end="")
    print(f"{'wall time':15} {wall:8.3f} s   (runs: "
          + ", ".join(f"{r[0]:.3f}" for r in results) + ")")
    print(f"{'peak memory':15} {peak / 1e6:8.0f} MB")
    print(f"{'floor (cat)':15} {floor:8.3f} s   (median of all runs: "
          f"{statistics.median(r[2] for r in results):.3f} s)")
    print(f"{'run / floor':15} {wall / floor:8.1f}")
    print(f"{'peak / file':15} {peak / size:8.2f}")


if __name__ == "__main__":
    main()
