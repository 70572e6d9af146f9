# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The benchmarks' figures, their spread and their verdicts, and the report's table.

A figure is recorded as it is measured (the shell scripts call this file's command line,
`verdicts.py WORK KIND ARGS...`), with the windows it is judged in: the spans in which it
and its reference were measured, whose idle shares bench/machine.py notes in WORK. The
table is made from the records at the end, so that every verdict follows one rule:

- A missing figure (empty, or not a plain number) fails, whatever the machine did.
- A figure of time is judged only where its windows were quiet (their least idle share,
  the benchmarks' own programs counted as idle, at least BENCH_QUIET_IDLE %): otherwise
  "not judged (machine busy, NN % idle)", which fails nothing.
- A ratio over rounds is the median of the rounds' ratios, judged on a distribution-free
  interval of that median: pass where the interval lies at or below the budget, FAIL where
  it lies wholly above it, and "within noise" where it straddles it (the caller measures
  such a figure again first, while the machine is quiet: `straddles`).
- A count or a size (no windows) is always judged.
"""
import csv
import json
import math
import os
import re
import statistics
import sys
import time
from pathlib import Path

QUIET_IDLE_MIN = int(os.environ.get("BENCH_QUIET_IDLE", "85"))
# The timers' 99th percentile a machine must keep itself for the game's timers to be judged.
MACHINE_TIMER_BUDGET_MS = 3.0
# The least share of samples an interval of the median must hold it in.
INTERVAL_CONFIDENCE = 0.95
# Too few intervals or ticks say nothing of a timer.
FEWEST_TICKS = 50


def is_figure(text):
    """A measured figure: a plain non-negative number (a failed step leaves it empty)."""
    return re.fullmatch(r"[0-9]+(\.[0-9]+)?", str(text)) is not None


def ratio_text(value, reference):
    """value / reference to three places, or "" where either is missing or the reference 0."""
    if not (is_figure(value) and is_figure(reference)) or float(reference) == 0:
        return ""
    return f"{float(value) / float(reference):.3f}"


def median_text(texts):
    """The median of figures given as text: the middle one as written, or the mean of the
    two middle ones; "nan" for none."""
    values = sorted((t for t in texts if t != ""), key=float)
    if not values:
        return "nan"
    if len(values) % 2:
        return values[len(values) // 2]
    return f"{statistics.median(float(v) for v in values):g}"


def interval_ranks(n):
    """The 1-based ranks of the sorted rounds that bound the median's interval: k+1 and n-k,
    k the largest for which P(Binomial(n, 1/2) <= k) <= 2.5 %, so that the interval holds
    the median at least 95 % of the time (11 rounds give 2 and 10, 15 give 4 and 12). Where
    none qualifies (below 6 rounds), k is 0: the least and the greatest."""
    tail = (1 - INTERVAL_CONFIDENCE) / 2
    cdf = [sum(math.comb(n, i) for i in range(j + 1)) / 2**n for j in range(n // 2)]
    k = max((j for j, p in enumerate(cdf) if p <= tail), default=0)
    return k + 1, n - k


def spread(values, references):
    """(median, low, high) of the rounds' ratios, each round's figure over the same round's
    reference, rounds paired in order; None without a whole round."""
    ratios = sorted(float(v) / float(r) for v, r in zip(values, references)
                    if is_figure(v) and is_figure(r) and float(r) > 0)
    if not ratios:
        return None
    low, high = interval_ranks(len(ratios))
    return statistics.median(ratios), ratios[low - 1], ratios[high - 1]


def against(low, high, budget):
    """Where an interval lies against an upper budget: below, above or straddles."""
    if high <= budget:
        return "below"
    return "above" if low > budget else "straddles"


def least_idle(windows, window_idle):
    """The least idle share of the windows that were measured, or None."""
    shares = [window_idle[w] for w in windows if w in window_idle]
    return min(shares) if shares else None


def verdict(met, present, idle):
    """pass, FAIL, within noise, or not judged: `met` is True, False or "noise"."""
    if not present:
        return "FAIL"
    if idle is not None and idle < QUIET_IDLE_MIN:
        return f"not judged (machine busy, {idle} % idle)"
    if met == "noise":
        return "within noise"
    return "pass" if met else "FAIL"


def _row(figure, measured, budget="", reference="", ratio="", verdict_text=""):
    return [figure, measured, budget, reference, ratio, verdict_text]


def row_of(record, window_idle):
    """The table's row of one record: figure, measured, budget, reference, ratio, verdict."""
    kind, figure = record["kind"], record["figure"]
    idle = least_idle(record.get("windows", []), window_idle)
    value, unit = record.get("value", ""), record.get("unit", "")
    measured = f"{value} {unit}"
    reference = (f"{record.get('ref', '')} {unit} ({record['ref_name']})"
                 if record.get("ref_name") else "")
    if kind == "failed":
        return _row(figure, "- ", verdict_text="FAIL")
    if kind == "info":
        return _row(figure, measured, "(none)", reference, ratio_text(value, record["ref"]),
                    "for comparison")
    if kind == "floor":
        met = is_figure(value) and float(value) >= float(record["min"])
        return _row(figure, measured, f"≥ {record['min']}", "", "",
                    verdict(met, is_figure(value), idle))
    if kind == "limit":
        budget = "= 0" if record["max"] == "0" else f"≤ {record['max']} {unit}"
        met = is_figure(value) and float(value) <= float(record["max"])
        ratio = ratio_text(value, record["ref"]) if reference else ""
        timer_late = (record.get("machine_timer") and is_figure(value)
                      and float(record["ref"]) > MACHINE_TIMER_BUDGET_MS)
        if timer_late:
            return _row(figure, measured, budget, reference, "",
                        "not judged (machine's own timer late)")
        return _row(figure, measured, budget, reference, ratio,
                    verdict(met, is_figure(value), idle))
    if kind == "mean":
        nominal = record["nominal"]
        met = is_figure(value) and abs(float(value) - float(nominal)) <= float(record["max"])
        return _row(figure, measured, f"{nominal} ± {record['max']} {unit}", "", "",
                    verdict(met, is_figure(value), idle))
    if kind == "ratio":
        ratio = ratio_text(value, record["ref"])
        present = is_figure(value) and is_figure(record["ref"])
        met = ratio != "" and float(ratio) <= float(record["max"])
        return _row(figure, measured, f"≤ {record['max']} × reference", reference, ratio,
                    verdict(met, present, idle))
    if kind == "rounds":
        value, ref = median_text(record["values"]), median_text(record["refs"])
        found = spread(record["values"], record["refs"])
        met, ratio = False, ""
        if found is not None:
            middle, low, high = found
            ratio = f"{middle:.3f} ({low:.3f} to {high:.3f})"
            met = {"below": True, "above": False, "straddles": "noise"}[
                against(low, high, float(record["max"]))]
        return _row(figure, f"{value} {unit}", f"≤ {record['max']} × reference",
                    f"{ref} {unit} ({record['ref_name']})", ratio,
                    verdict(met, is_figure(value) and is_figure(ref), idle))
    raise ValueError(f"unknown kind of figure: {kind}")


def table(records, window_idle):
    return [row_of(record, window_idle) for record in records]


def failed(rows):
    return any(row[5] == "FAIL" for row in rows)


def straddles(values, references, budget, idle):
    """True where the rounds' interval straddles the budget on a quiet machine, so that
    more rounds could settle it; a busy machine's figure is not judged, nor measured again."""
    found = spread(values, references)
    quiet = idle is None or idle >= QUIET_IDLE_MIN
    return found is not None and quiet and against(found[1], found[2], budget) == "straddles"


def markdown(rows):
    lines = ["| figure | measured | budget | reference | ratio | verdict |",
             "|---|---|---|---|---|---|"]
    lines += ["| " + " | ".join(row) + " |" for row in rows]
    return "\n".join(lines)


# ---------------------------------------------------------------- the timers' summaries

def summary_fields(path, name):
    """The key=value words of the line that begins with NAME in a program's output."""
    for line in Path(path).read_text(errors="replace").splitlines():
        words = line.split()
        if words and words[0] == name:
            return dict(w.split("=", 1) for w in words[1:] if "=" in w)
    return {}


def timer_records(path, name, label):
    """The rows of a timer from the driver's line "NAME nominal_ms= count= mean_ms=
    p99_dev_ms=": its mean interval, and the 99th percentile of its deviation."""
    fields = summary_fields(path, name)
    count = int(fields.get("count", "0") or 0)
    if "mean_ms" not in fields or count < FEWEST_TICKS:
        return [{"kind": "failed", "figure": f"{label}: too few intervals measured ({count})"}]
    nominal = fields["nominal_ms"]
    return [{"kind": "mean", "figure": f"{label}: mean interval ({count} intervals)",
             "value": fields["mean_ms"], "unit": "ms", "nominal": nominal, "max": "1"},
            {"kind": "timer", "figure": f"{label}: 99th percentile of the deviation from "
             f"{nominal} ms", "value": fields.get("p99_dev_ms", ""), "max": "3"}]


def grid_records(path, name, label):
    """The rows of a timer that sleeps through ticks with no work, from "NAME_grid count=
    mean_late_ms= p99_late_ms=": how late its ticks came after their grid points. The mean
    may be up to 1.5 ms: the wait is rounded up to the next whole millisecond, so that a
    tick never comes early, and the event loop rounds its own wait up as well."""
    fields = summary_fields(path, f"{name}_grid")
    count = int(fields.get("count", "0") or 0)
    if count < FEWEST_TICKS:
        return [{"kind": "failed", "figure": f"{label}: too few ticks measured ({count})"}]
    return [{"kind": "timer", "figure": f"{label}: mean lateness behind its grid point "
             f"({count} ticks)", "value": fields.get("mean_late_ms", ""), "max": "1.5"},
            {"kind": "timer", "figure": f"{label}: 99th percentile of the lateness",
             "value": fields.get("p99_late_ms", ""), "max": "3"}]


def micro_rounds(unit, name, paths):
    """The CPU time of each repetition of one Google Benchmark, in UNIT (ns or µs), from
    its CSV reports, in the order they ran."""
    to_ns = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
    rounds = []
    for path in paths:
        for row in csv.reader(Path(path).read_text(errors="replace").splitlines()):
            if len(row) > 4 and row[0] == name:
                ns = float(row[3]) * to_ns.get(row[4], 1)
                rounds.append(f"{ns / (1000 if unit == 'µs' else 1):.3f}")
    return rounds


def timer_beside_machine(record, machine_p99):
    """A timer's figure against its fixed budget, with the bare precise timer's 99th
    percentile of the same run beside it where it was measured."""
    record = {**record, "kind": "limit", "unit": "ms"}
    if is_figure(machine_p99):
        record.update(ref=machine_p99, ref_name="a bare precise timer's 99th percentile",
                      machine_timer=True)
    return record


# ---------------------------------------------------------------- the command line

def _work_file(work, name):
    return Path(work) / name


def load_records(work):
    path = _work_file(work, "records.jsonl")
    if not path.exists():
        return []
    return [json.loads(line) for line in path.read_text().splitlines() if line]


def load_window_idle(work):
    path = _work_file(work, "windows.json")
    return json.loads(path.read_text()) if path.exists() else {}


def judged_windows(work):
    path = _work_file(work, "judged")
    return path.read_text().split() if path.exists() else []


def add(work, records):
    windows = judged_windows(work)
    machine = _work_file(work, "machine_timer_p99")
    machine_p99 = machine.read_text().strip() if machine.exists() else ""
    with _work_file(work, "records.jsonl").open("a") as out:
        for record in records:
            if record["kind"] == "timer":
                record = timer_beside_machine(record, machine_p99)
            out.write(json.dumps({**record, "windows": windows}) + "\n")


def machine_line(quiet_idle):
    """The machine the figures come from, and how idle it was before the run."""
    cpu = next((line.split(": ", 1)[1] for line in Path("/proc/cpuinfo").read_text()
                .splitlines() if line.startswith("model name")), "unknown CPU")
    memory = next(int(line.split()[1]) for line in Path("/proc/meminfo").read_text()
                  .splitlines() if line.startswith("MemTotal"))
    return (f"Machine: {cpu}, {os.cpu_count()} cores, {memory / 1048576:.0f} GiB, Linux "
            f"{os.uname().release}; CPU {quiet_idle} % idle before the run")


def report(work, quiet_idle):
    """Prints the whole table and the notes; returns 1 where a budget was missed where it
    was judged, else 0."""
    rows = table(load_records(work), load_window_idle(work))
    not_judged = sum("not judged" in row[5] for row in rows)
    print(f"\nHeadpop benchmarks, {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}")
    print(machine_line(quiet_idle))
    print(f"Times are judged only if the machine was at least {QUIET_IDLE_MIN} % idle, the "
          "benchmarks' own")
    print(f"programs apart, while they were measured: {not_judged} figures were not judged.\n")
    print(markdown(rows))
    notes = _work_file(work, "notes.txt")
    print("\nNotes:")
    if notes.exists():
        for line in notes.read_text(errors="replace").splitlines():
            print(f"  {line}")
    return 1 if failed(rows) else 0


def words(text):
    return text.split()


def main(argv):
    work, kind, *args = argv
    simple = {
        # limit FIGURE VALUE UNIT MAX [REF REF_NAME]
        "limit": lambda f, v, u, m, r="", n="": {"figure": f, "value": v, "unit": u, "max": m,
                                                 "ref": r, "ref_name": n},
        "floor": lambda f, v, m: {"figure": f, "value": v, "min": m},
        "ratio": lambda f, v, u, r, n, m: {"figure": f, "value": v, "unit": u, "ref": r,
                                           "ref_name": n, "max": m},
        "info": lambda f, v, u, r, n: {"figure": f, "value": v, "unit": u, "ref": r,
                                       "ref_name": n},
        "timer": lambda f, v, m: {"figure": f, "value": v, "max": m},
        "failed": lambda f: {"figure": f},
        # rounds FIGURE UNIT REF_NAME MAX VALUES REFERENCES (space-separated, round by round)
        "rounds": lambda f, u, n, m, v, r: {"figure": f, "unit": u, "ref_name": n, "max": m,
                                            "values": words(v), "refs": words(r)},
    }
    if kind in simple:
        add(work, [{"kind": kind, **simple[kind](*args)}])
    elif kind in ("timer-rows", "grid-rows"):
        made = timer_records if kind == "timer-rows" else grid_records
        add(work, made(*args))
    elif kind == "straddles":
        values, references, budget = args
        idle = least_idle(judged_windows(work), load_window_idle(work))
        return 0 if straddles(words(values), words(references), float(budget), idle) else 1
    elif kind == "error":
        # error FIGURE MEAN NOMINAL UNIT MAX: how far a mean lies from its nominal value
        name, mean, nominal, unit, most = args
        error = f"{abs(float(mean) - float(nominal)):.3f}" if is_figure(mean) else ""
        add(work, [{"kind": "limit", "figure": name, "value": error, "unit": unit,
                    "max": most}])
    elif kind == "kilobytes":
        print(f"{float(args[0]) / 1024:.3f}" if is_figure(args[0]) else "")
    elif kind == "micro-rounds":
        print(" ".join(micro_rounds(args[0], args[1], args[2:])))
    elif kind == "median":
        print(median_text(args))
    elif kind == "report":
        return report(work, *args)
    else:
        raise SystemExit(f"usage: verdicts.py WORK KIND ARGS... (unknown kind {kind})")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
