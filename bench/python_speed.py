#!/usr/bin/env python3
# Times the Python module against korvane-cli on full tables, medians of
# repeated runs in the same process and machine state:
#   korvane.read(full.fse)                 against  korvane-cli info full.fse      limit 2x
#   korvane.render(dense.pbf, format=uc8)  against  korvane-cli render ... /dev/null  limit 1.2x
# Usage: bench/python_speed.py BUILD [RUNS]   (BUILD: the build folder)
import json
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time
import warnings

build = pathlib.Path(sys.argv[1]).resolve()
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
sys.path.insert(0, str(build / "python"))
import korvane  # noqa: E402

cli = str(build / "cli" / "korvane-cli")


def median_time(action):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        action()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def command(*args):
    return lambda: subprocess.run([cli, *args], check=True, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)


def dense_table(folder):
    # 36000 entries of all four types 25 us apart, as the render benchmark's.
    types = ["ModeS56", "Atcrbs", "ModeS112", "Pulse"]
    entries = []
    for k in range(36000):
        entries.append({"type": types[k % 4], "startTime": 25.0 * k,
                        "amplitude": {"value": -0.5 * (k % 80)},
                        "width": {"value": round(0.1 + 0.025 * (k % 400), 3)},
                        "atcrbsCode": format(k & 0o7777, "04o"),
                        "modeS56": {"calcChecksum": 1}, "modeS112": {"calcChecksum": 1}})
    source = folder / "dense.json"
    source.write_text(json.dumps({"format": "korvane-entries", "version": 1, "entries": entries}))
    subprocess.run([cli, "convert", "--chassis", "3", str(source), str(folder / "dense.pbf")],
                   check=True)
    return folder / "dense.pbf"


def compare(name, limit, ours, theirs):
    a, b = median_time(ours), median_time(theirs)
    verdict = "within" if a <= limit * b else "NOT within"
    print(f"{name}: {a * 1e3:.1f} ms against {b * 1e3:.1f} ms, {a / b:.2f}x ({verdict} {limit}x)")


warnings.simplefilter("ignore")  # the dense table clips, as the command warns too
with tempfile.TemporaryDirectory() as work:
    folder = pathlib.Path(work)
    subprocess.run([str(build / "bench" / "make_full_files"), str(folder)], check=True,
                   stdout=subprocess.DEVNULL)
    full = str(folder / "full.fse")
    compare("read full.fse", 2.0, lambda: korvane.read(full), command("info", full))
    dense = dense_table(folder)
    table = korvane.read(str(dense))
    compare("render dense.pbf uc8", 1.2, lambda: korvane.render(table, format="uc8"),
            command("render", str(dense), os.devnull))
