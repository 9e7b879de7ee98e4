#!/usr/bin/python3
"""The requests against their floor, side by side in one run of the benchmark.

Runs steamcalc_bench on BM_Request* and BM_FloorRequest with N repetitions and prints, per
benchmark, the minimum, median and maximum CPU time per request, and, per request, the ratio
request / floor for each repetition (the request's i-th against the floor's i-th) as minimum,
median and maximum, with the ratio of the medians. The budget is at most 2 against
BM_FloorRequest.

  floor_ratio.py [--bench PATH] [--repetitions N] [--cpu C]

--cpu pins the run to one core (taskset). Uses only Python's standard library.
"""

import argparse
import json
import statistics
import subprocess
import sys


def spread(values, digits):
    return " / ".join(f"{v:.{digits}f}" for v in (min(values), statistics.median(values), max(values)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bench", default="build/default/bench/steamcalc_bench")
    parser.add_argument("--repetitions", type=int, default=12)
    parser.add_argument("--cpu", type=int)
    args = parser.parse_args()

    command = [args.bench, "--benchmark_filter=BM_Request|BM_FloorRequest",
               f"--benchmark_repetitions={args.repetitions}", "--benchmark_format=json"]
    if args.cpu is not None:
        command = ["taskset", "-c", str(args.cpu)] + command
    output = subprocess.run(command, check=True, capture_output=True, text=True).stdout

    times = {}
    for run in json.loads(output)["benchmarks"]:
        if run.get("run_type") == "iteration":
            times.setdefault(run["run_name"], []).append(run["cpu_time"])
    floor = times.get("BM_FloorRequest")
    if not floor:
        sys.exit("no BM_FloorRequest in the output")

    print(f"{args.repetitions} repetitions, ns per iteration: min / median / max")
    for name, values in times.items():
        print(f"  {name:<40} {spread(values, 0)}")
    print("request / BM_FloorRequest: min / median / max over the repetitions; "
          "ratio of the medians")
    for name, values in times.items():
        if name.startswith("BM_Request"):
            ratios = [t / f for t, f in zip(values, floor)]
            medians = statistics.median(values) / statistics.median(floor)
            print(f"  {name:<40} {spread(ratios, 2)}   {medians:.2f}")

if __name__ == "__main__":
    main()
