# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The benchmarks' verdicts (bench/verdicts.py) and the machine's idle share over a window
(bench/machine.py), on recorded figures and machine states: a time measured on a busy
machine is not judged, a count always is, a missing figure always fails; a ratio over
rounds fails only where its whole interval lies above the budget, is measured again where
it straddles it, and is within noise if it still does; the report prints its whole table
and fails only for a budget missed where it was judged."""
import json

import pytest

import machine
import verdicts

QUIET, BUSY = {"quiet": 95}, {"busy": 40}
NOT_JUDGED = "not judged (machine busy, 40 % idle)"


def rounds(n, start, step):
    return [f"{start + step * i:.4f}" for i in range(n)]


def ones(n):
    return rounds(n, 1, 0)


def rounds_record(values, refs, windows=("quiet",)):
    return {"kind": "rounds", "figure": "f", "unit": "ms", "ref_name": "reference",
            "max": "1.2", "values": values, "refs": refs, "windows": list(windows)}


@pytest.mark.parametrize("n, ranks", [(5, (1, 5)), (6, (1, 6)), (9, (2, 8)), (11, (2, 10)),
                                      (15, (4, 12))])
def test_the_median_interval_holds_it_at_least_95_percent_of_the_time(n, ranks):
    assert verdicts.interval_ranks(n) == ranks


# A ratio over rounds against a budget of 1.2: 11 rounds, then, where they straddle it on a
# quiet machine, 22 rounds measured again and added to them.
# case: first rounds (start, step), straddles, rounds again (start, step), windows, verdict
ROUNDS_CASES = {
    "below": ((1.00, 0.01), False, None, QUIET, "pass"),
    "on the budget, not above": ((1.10, 0.01), False, None, QUIET, "pass"),
    "above": ((1.25, 0.01), False, None, QUIET, "FAIL"),
    "straddling, and again": ((1.15, 0.01), True, (1.15, 0.005), QUIET, "within noise"),
    "straddling, then resolved below": ((1.15, 0.01), True, (1.10, 0.002), QUIET, "pass"),
    "straddling, then resolved above": ((1.15, 0.01), True, (1.22, 0.002), QUIET, "FAIL"),
    "straddling, not measured again": ((1.15, 0.01), True, None, QUIET, "within noise"),
    "straddling on a busy machine": ((1.15, 0.01), False, None, BUSY, NOT_JUDGED),
    "above on a busy machine": ((1.25, 0.01), False, None, BUSY, NOT_JUDGED),
    "a count straddling, no window": ((1.15, 0.01), True, None, {}, "within noise"),
}


@pytest.mark.parametrize("first, straddling, again, windows, expected", ROUNDS_CASES.values(),
                         ids=ROUNDS_CASES.keys())
def test_a_ratio_over_rounds_is_judged_on_its_interval(first, straddling, again, windows,
                                                       expected):
    values, refs = rounds(11, *first), ones(11)
    idle = verdicts.least_idle(list(windows), windows)
    assert verdicts.straddles(values, refs, 1.2, idle) == straddling
    if straddling and again:
        values, refs = values + rounds(22, *again), refs + ones(22)
    row = verdicts.row_of(rounds_record(values, refs, windows), windows)
    assert row[5] == expected


# Rounds that are missing or few: no whole round is a missing figure; below 6 rounds the
# interval is the least and the greatest ratio.
FEW_CASES = {
    "no rounds, quiet": ([], [], QUIET, "FAIL", ""),
    "no rounds, busy": ([], [], BUSY, "FAIL", ""),
    "a reference never came": (["1.1", "1.2"], ["", ""], BUSY, "FAIL", ""),
    "one round": (["1.1"], ["1"], QUIET, "pass", "1.100 (1.100 to 1.100)"),
    "three rounds, the greatest above": (["1.0", "1.1", "1.3"], ["1", "1", "1"], QUIET,
                                         "within noise", "1.100 (1.000 to 1.300)"),
    "three rounds, the least above": (["1.3", "1.25", "1.4"], ["1", "1", "1"], QUIET,
                                      "FAIL", "1.300 (1.250 to 1.400)"),
}


@pytest.mark.parametrize("values, refs, windows, expected, ratio", FEW_CASES.values(),
                         ids=FEW_CASES.keys())
def test_too_few_rounds(values, refs, windows, expected, ratio):
    row = verdicts.row_of(rounds_record(values, refs, windows), windows)
    assert (row[5], row[4]) == (expected, ratio)


def test_the_rounds_row_shows_the_medians_and_the_interval_of_paired_rounds():
    # 33 rounds: ranks 11 and 23.
    row = verdicts.row_of(rounds_record(rounds(33, 1.04, 0.01), ones(33)), QUIET)
    assert row[1:5] == ["1.2000 ms", "≤ 1.2 × reference", "1.0000 ms (reference)",
                        "1.200 (1.140 to 1.260)"]
    assert verdicts.spread(["10", "40", "90"], ["5", "20", "30"]) == (2.0, 2.0, 3.0)


# Figures with no rounds, against a fixed budget or a reference: record, idle shares,
# expected verdict.
LIMIT = {"kind": "limit", "figure": "f", "unit": "ms", "max": "3"}
RATIO = {"kind": "ratio", "figure": "f", "unit": "%", "ref": "5", "ref_name": "r", "max": "1"}
TIMER = {"kind": "timer", "figure": "f", "max": "3"}
SINGLE_CASES = {
    "a time within budget": ({**LIMIT, "value": "2.5"}, ["quiet"], "pass"),
    "a time over budget": ({**LIMIT, "value": "9"}, ["quiet"], "FAIL"),
    "a time over budget, busy": ({**LIMIT, "value": "9"}, ["busy"], NOT_JUDGED),
    "a figure that never came, busy": ({**LIMIT, "value": ""}, ["busy"], "FAIL"),
    "a failed step": ({"kind": "failed", "figure": "f"}, ["busy"], "FAIL"),
    "a count over budget, busy machine": ({**LIMIT, "max": "0", "value": "3"}, [], "FAIL"),
    "a count met": ({**LIMIT, "max": "0", "value": "0"}, [], "pass"),
    "a ratio, either window busy": ({**RATIO, "value": "9"}, ["quiet", "busy"], NOT_JUDGED),
    "a ratio over budget": ({**RATIO, "value": "9"}, ["quiet"], "FAIL"),
    "a ratio against a zero reference": ({**RATIO, "value": "9", "ref": "0"}, ["quiet"],
                                         "FAIL"),
    "a score below its floor": ({"kind": "floor", "figure": "f", "value": "94", "min": "95"},
                                ["quiet"], "FAIL"),
    "a mean within its nominal": ({"kind": "mean", "figure": "f", "value": "200.9",
                                   "unit": "ms", "nominal": "200", "max": "1"}, ["quiet"],
                                  "pass"),
    "a late timer, a steady machine": (verdicts.timer_beside_machine(
        {**TIMER, "value": "5.9"}, "2.7"), ["quiet"], "FAIL"),
    "a late timer, a machine late itself": (verdicts.timer_beside_machine(
        {**TIMER, "value": "5.9"}, "4.5"), ["quiet"], "not judged (machine's own timer late)"),
    "a missing timer, a machine late itself": (verdicts.timer_beside_machine(
        {**TIMER, "value": ""}, "4.5"), ["quiet"], "FAIL"),
    "a late timer, no machine's timer": (verdicts.timer_beside_machine(
        {**TIMER, "value": "4"}, ""), ["quiet"], "FAIL"),
}


@pytest.mark.parametrize("record, windows, expected", SINGLE_CASES.values(),
                         ids=SINGLE_CASES.keys())
def test_a_single_figure(record, windows, expected):
    assert verdicts.row_of({**record, "windows": windows}, {**QUIET, **BUSY})[5] == expected


def test_the_timers_rows_come_from_the_drivers_summary(tmp_path):
    out = tmp_path / "play.out"
    out.write_text("timer1 nominal_ms=200 count=223 mean_ms=199.997 p99_dev_ms=1.010\n"
                   "timer2_grid period_ms=90 count=12 mean_late_ms=1.3 p99_late_ms=2.2\n")
    mean, p99 = verdicts.timer_records(out, "timer1", "Timer1 at 200 ms")
    assert (mean["figure"], mean["value"], mean["nominal"]) == (
        "Timer1 at 200 ms: mean interval (223 intervals)", "199.997", "200")
    assert p99["value"] == "1.010"
    assert verdicts.grid_records(out, "timer2", "Timer2") == [
        {"kind": "failed", "figure": "Timer2: too few ticks measured (12)"}]


@pytest.mark.parametrize("windows, status", [(["busy"], 0), (["quiet"], 1)],
                         ids=["busy: every row, not judged", "quiet: a budget missed"])
def test_the_report_prints_its_whole_table_and_fails_only_where_judged(
        tmp_path, capsys, windows, status):
    (tmp_path / "windows.json").write_text(json.dumps({**QUIET, **BUSY}))
    (tmp_path / "judged").write_text("\n".join(windows))
    verdicts.add(tmp_path, [{**LIMIT, "figure": "a time", "value": "9"},
                            rounds_record(rounds(11, 1.25, 0.01), ones(11))])
    (tmp_path / "judged").write_text("")
    verdicts.add(tmp_path, [{**LIMIT, "figure": "a count", "max": "0", "value": "0"}])
    assert verdicts.report(tmp_path, "40") == status
    table = [line for line in capsys.readouterr().out.splitlines() if line.startswith("| ")]
    figures = [row.split(" | ")[0] for row in table]
    assert figures == ["| figure", "| a time", "| f", "| a count"]


# /proc as the benchmarks read it: all CPUs' ticks (user nice system idle iowait irq
# softirq steal), and per process its parent and its own and its reaped children's ticks.
@pytest.fixture
def proc(tmp_path, monkeypatch):
    monkeypatch.setattr(machine, "PROC", tmp_path)

    def cpu(ticks):
        (tmp_path / "stat").write_text(f"cpu  {ticks} 0 0\ncpu0 0 0 0 0 0 0 0 0 0 0\n")

    def process(pid, ppid, name, utime, stime, cutime, cstime):
        (tmp_path / str(pid)).mkdir(exist_ok=True)
        (tmp_path / str(pid) / "stat").write_text(
            f"{pid} ({name}) S {ppid} 1 1 0 -1 0 0 0 0 0 {utime} {stime} {cutime} {cstime} "
            "20 0 1 0 100 0 0\n")

    def gone(pid):
        (tmp_path / str(pid) / "stat").unlink()
    return cpu, process, gone


def test_the_machine_is_idle_apart_from_the_benchmarks_own_programs(proc, tmp_path):
    cpu, process, gone = proc
    top = 100
    # The script, a measured program under it whose name holds ") ", a server it started,
    # and a compiler that is none of its own.
    cpu("100 0 50 1000 0 0 0 0")
    process(top, 1, "bench", 10, 5, 0, 0)
    process(4001, top, "a) b", 100, 20, 0, 0)
    process(4002, 4001, "Xvfb", 7, 3, 0, 0)
    process(4003, 1, "cc1plus", 500, 0, 0, 0)
    assert machine.own_ticks(top) == 145
    # Quiet: of 1000 ticks, 500 idle and 450 the benchmarks' own.
    machine.window_open(tmp_path, "quiet", top)
    cpu("550 0 100 1500 0 0 0 0")
    process(4001, top, "a) b", 500, 70, 0, 0)
    machine.window_close(tmp_path, "quiet", top)
    # Busy: other work took most of 1000 ticks; 300 idle, 100 our own (a reaped program's
    # ticks now with the script's children), 50 stolen by the host.
    machine.window_open(tmp_path, "busy", top)
    cpu("1150 0 150 1800 0 0 0 50")
    gone(4001)
    gone(4002)
    process(top, 1, "bench", 10, 5, 650, 30)
    machine.window_close(tmp_path, "busy", top)
    assert json.loads((tmp_path / "windows.json").read_text()) == {"quiet": 95, "busy": 40}
    assert "machine during busy: 40 % idle apart from the benchmarks' own programs (5 % " \
        "stolen)" in (tmp_path / "notes.txt").read_text()
