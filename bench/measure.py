#!/usr/bin/env python3
"""Runs the batch command on a generated lender file and lookup list several times and prints, for
the median run, how long each phase took, the whole run's wall time and peak memory, and the floor
measured in the same run: the time `cat LENDER > /dev/null` takes.

usage: measure.py BATCH_COMMAND DATA_FOLDER RUNS [--utf16 FOLDER] [--sql-engine]

--utf16 FOLDER  also runs on FOLDER's lender file (the same table as UTF-16 LE with a byte-order
                mark, read with the same list) in the same runs, and prints its time and peak
                beside the 8-bit ones.
--sql-engine    also does the same join with DuckDB, in the same runs, and prints the batch
                command's time as a ratio of it: with its command-line program `duckdb` when it is
                on PATH, else with its Node package @duckdb/node-api when `node` finds it (as
                installed in a folder named in NODE_PATH).
"""
import os
import shutil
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


def batch_command(batch, lender, lookup):
    return [batch, "--quiet", "--timings", "--lender", lender, "--lookup", lookup]


# Runs the SQL text given as its argument with DuckDB's Node package, in memory.
NODE_RUNNER = """
const { DuckDBInstance } = require('@duckdb/node-api');
(async () => {
  const connection = await (await DuckDBInstance.create(':memory:')).connect();
  await connection.run(process.argv[1]);
})().catch((error) => { console.error(error); process.exit(1); });
"""


def sql_engine():
    """How DuckDB is run here: "cli", "node", or None when neither is installed."""
    if shutil.which("duckdb"):
        return "cli"
    if shutil.which("node"):
        found = subprocess.run(["node", "-e", "require.resolve('@duckdb/node-api')"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if found.returncode == 0:
            return "node"
    return None


def sql_join_command(engine, lender, lookup):
    """The run's join for DuckDB: the list's lines, trailing blanks removed, each with the total due
    of every lender row of that parcel number, in list order, written to a file. The generated data
    is ASCII already, so the files serve as they are."""
    query = f"""
        COPY (
          SELECT k.parcel, t.totaldue
          FROM (SELECT row_number() OVER () AS line, rtrim(column0) AS parcel
                FROM read_csv('{lookup}', header = false, auto_detect = false,
                              columns = {{'column0': 'VARCHAR'}}, delim = '\\t')) k
          JOIN read_csv('{lender}', header = true, all_varchar = true) t ON t.parcel = k.parcel
          ORDER BY k.line
        ) TO 'found.txt' (HEADER false);"""
    if engine == "node":
        return ["node", "-e", NODE_RUNNER, query]
    return ["duckdb", "-c", query]


def median_run(results):
    """The run of median wall time, from (wall, peak, ...) tuples."""
    return sorted(results, key=lambda result: result[0])[len(results) // 2]


def print_run(title, size, results):
    wall, peak, err = median_run(results)[:3]
    print(f"{title} {size / 1e6:.0f} MB, {len(results)} runs, the median run:")
    print(err, end="")
    print(f"{'wall time':15} {wall:8.3f} s   (runs: "
          + ", ".join(f"{r[0]:.3f}" for r in sorted(results)) + ")")
    print(f"{'peak memory':15} {peak / 1e6:8.0f} MB")


def main():
    batch, data, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    options = sys.argv[4:]
    utf16 = options[options.index("--utf16") + 1] if "--utf16" in options else None
    engine = "--sql-engine" in options and sql_engine()
    lender = os.path.join(data, "lender.csv")
    lookup = os.path.join(data, "list.txt")
    size = os.path.getsize(lender)
    lender16 = utf16 and os.path.join(utf16, "lender.csv")
    for path in filter(None, [lender, lender16]):  # warm the file cache
        subprocess.run(["cat", path], stdout=subprocess.DEVNULL, check=True)

    results, results16, sql = [], [], []
    with tempfile.TemporaryDirectory() as folder:
        for _ in range(runs):
            floor, _, _ = timed(["sh", "-c", f"cat '{lender}' > /dev/null"], folder)
            results.append(timed(batch_command(batch, lender, lookup), folder) + (floor,))
            if lender16:
                results16.append(timed(batch_command(batch, lender16, lookup), folder))
            if engine:
                sql.append(timed(sql_join_command(engine, lender, lookup), folder))

    print_run("lender file", size, results)
    wall, peak, _, floor = median_run(results)
    print(f"{'floor (cat)':15} {floor:8.3f} s   (median of all runs: "
          f"{statistics.median(r[3] for r in results):.3f} s)")
    print(f"{'run / floor':15} {wall / floor:8.1f}")
    print(f"{'peak / file':15} {peak / size:8.2f}")
    if lender16:
        print()
        print_run("UTF-16 LE lender file", os.path.getsize(lender16), results16)
        wall16, peak16 = median_run(results16)[:2]
        print(f"{'UTF-16 / 8-bit':15} {wall16 / wall:8.1f}   (peak {peak16 / peak:.1f})")
    if "--sql-engine" in options:
        print()
        if not engine:
            print("neither duckdb nor node with @duckdb/node-api found: no comparison with a SQL "
                  "engine")
            return
        sql_wall, sql_peak = median_run(sql)[:2]
        title = f"duckdb ({engine})"
        print(f"{title:15} {sql_wall:8.3f} s   {sql_peak / 1e6:.0f} MB   (runs: "
              + ", ".join(f"{r[0]:.3f}" for r in sorted(sql)) + ")")
        print(f"{'run / duckdb':15} {wall / sql_wall:8.2f}")


if __name__ == "__main__":
    main()
