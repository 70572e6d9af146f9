# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the benchmarks read of the machine in /proc: how idle it was over each figure's
window, the benchmarks' own programs counted as idle; what each thread of a measured
program did; and where its resident memory goes. BENCH_PROC_ROOT stands in for /proc in
the tests.

    machine.py WORK window-open NAME | window-close NAME
    machine.py WORK wait-quiet SECONDS      prints the idle share it found
    machine.py WORK tasks PID               one snapshot of the threads, as JSON
    machine.py WORK task-sum A B FIELD [SECONDS]   summed over the threads between two
                                            snapshots: wakeups, cpu_us, or (with SECONDS)
                                            wakeups_per_second or cpu_percent
    machine.py WORK task-notes A B [PID]    the same per thread, for the notes
    machine.py WORK rss-map PID             resident kB per mapped file, as JSON
    machine.py WORK rss-difference A B      the largest differences, for the notes
"""
import json
import os
import sys
import time
from pathlib import Path

from verdicts import QUIET_IDLE_MIN

PROC = Path(os.environ.get("BENCH_PROC_ROOT", "/proc"))
WAIT_STEP_SECONDS = 2


def cpu_ticks():
    """(idle, total, stolen) ticks of all CPUs so far: idle counts iowait too."""
    fields = [int(v) for v in (PROC / "stat").read_text().splitlines()[0].split()[1:9]]
    return fields[3] + fields[4], sum(fields), fields[7]


def own_ticks(top):
    """CPU ticks of process `top` and every process under it so far: each one's own time and
    that of the children it has reaped (a reaped child's time moves to its parent)."""
    parent, ticks = {}, {}
    for stat in PROC.glob("[0-9]*/stat"):
        try:
            text = stat.read_text()
        except OSError:
            continue  # ended between the listing and the reading
        pid = int(text.split(" ", 1)[0])
        rest = text[text.rindex(") ") + 2:].split()
        parent[pid] = int(rest[1])
        ticks[pid] = sum(int(v) for v in rest[11:15])
    total = 0
    for pid, own in ticks.items():
        p = pid
        while p in parent and p != top and p > 1:
            p = parent[p]
        total += own if p == top else 0
    return total


def idle_apart_from_own(start, end):
    """The idle share between two (idle, total, stolen, own) readings, own time as idle."""
    total = end[1] - start[1]
    if total <= 0:
        return 0
    share = 100 * (end[0] - start[0] + end[3] - start[3]) / total
    return round(min(share, 100))


def reading(top):
    return [*cpu_ticks(), own_ticks(top)]


def window_open(work, name, top):
    (Path(work) / f"window-{name}.json").write_text(json.dumps(reading(top)))


def window_close(work, name, top):
    """Notes the window's idle share in WORK/windows.json, where verdicts.py reads it."""
    start = json.loads((Path(work) / f"window-{name}.json").read_text())
    end = reading(top)
    idle = idle_apart_from_own(start, end)
    stolen = round(100 * (end[2] - start[2]) / max(end[1] - start[1], 1))
    shares = Path(work) / "windows.json"
    known = json.loads(shares.read_text()) if shares.exists() else {}
    shares.write_text(json.dumps({**known, name: idle}))
    with (Path(work) / "notes.txt").open("a") as notes:
        notes.write(f"machine during {name}: {idle} % idle apart from the benchmarks' own "
                    f"programs ({stolen} % stolen)\n")


def wait_quiet(seconds):
    """Waits up to `seconds` for the machine to be quiet over 2 s (other work would steal
    time from the measured programs); the idle share it found last."""
    deadline = time.monotonic() + seconds
    while True:
        start = cpu_ticks()
        time.sleep(WAIT_STEP_SECONDS)
        end = cpu_ticks()
        idle = round(100 * (end[0] - start[0]) / max(end[1] - start[1], 1))
        if idle >= QUIET_IDLE_MIN or time.monotonic() >= deadline:
            return idle
        print(f"waiting for a quiet CPU: {idle} % idle", file=sys.stderr)


def tasks(pid):
    """Per thread: voluntary and involuntary switches, ns on a CPU, name."""
    found = {}
    for task in (PROC / str(pid) / "task").glob("*"):
        try:
            status = dict(line.split(":", 1) for line in (task / "status").read_text()
                          .splitlines() if ":" in line)
            found[task.name] = {
                "wakeups": int(status["voluntary_ctxt_switches"]),
                "preemptions": int(status["nonvoluntary_ctxt_switches"]),
                "ns": int((task / "schedstat").read_text().split()[0]),
                "name": (task / "comm").read_text().strip()}
        except (OSError, KeyError, IndexError):
            continue  # the thread ended meanwhile
    return found


def task_delta(before, after):
    """The change per thread between two snapshots."""
    return {tid: {**now, **{k: now[k] - before[tid][k] for k in ("wakeups", "preemptions", "ns")}}
            for tid, now in after.items() if tid in before}


def task_sum(delta, field, seconds=None):
    wakeups = sum(t["wakeups"] for t in delta.values())
    ns = sum(t["ns"] for t in delta.values())
    return {"wakeups": str(wakeups), "cpu_us": f"{ns / 1000:.0f}",
            "wakeups_per_second": f"{wakeups / float(seconds or 1):.2f}",
            "cpu_percent": f"{100 * ns / (float(seconds or 1) * 1e9):.3f}"}[field]


def task_notes(delta, game_pid=None):
    """Per thread (wakeups, preemptions, CPU µs), the game's own thread named."""
    return [f"    {t['name'].replace(' ', '_')}"
            f"{' (game thread)' if game_pid is not None and tid == str(game_pid) else ''}: "
            f"{t['wakeups']}, {t['preemptions']}, {t['ns'] / 1000:.0f}"
            for tid, t in delta.items()]


def rss_map(pid):
    """Resident kB per mapped file, anonymous memory as [anon]."""
    rss, name = {}, "[anon]"
    for line in (PROC / str(pid) / "smaps").read_text().splitlines():
        first = line.split()
        if first and "-" in first[0] and ":" not in first[0]:
            name = first[5] if len(first) > 5 else "[anon]"
        elif first and first[0] == "Rss:":
            rss[name] = rss.get(name, 0) + int(first[1])
    return rss


def rss_difference(game, reference):
    """Where the game's resident memory goes beyond the reference's, for the notes."""
    names = set(game) | set(reference)
    differences = sorted(((game.get(n, 0) - reference.get(n, 0), n) for n in names),
                         reverse=True)
    only = sum(1 for n in game if n not in reference and ".so" in n)
    lines = ["resident memory, game minus empty window, by mapping (kB):"]
    lines += [f"    {kb:6d} {n}" for kb, n in differences[:14]]
    lines.append(f"    {sum(kb for kb, _ in differences):6d} in all; {only} libraries only the "
                 "game maps")
    return lines


def _json(path):
    return json.loads(Path(path).read_text())


def main(argv):
    work, command, *args = argv
    top = int(os.environ.get("BENCH_TOP_PID", os.getppid()))
    if command == "window-open":
        window_open(work, args[0], top)
    elif command == "window-close":
        window_close(work, args[0], top)
    elif command == "wait-quiet":
        print(wait_quiet(float(args[0])))
    elif command == "tasks":
        print(json.dumps(tasks(args[0])))
    elif command == "task-sum":
        print(task_sum(task_delta(_json(args[0]), _json(args[1])), *args[2:]))
    elif command == "task-notes":
        print("\n".join(task_notes(task_delta(_json(args[0]), _json(args[1])), *args[2:])))
    elif command == "rss-map":
        try:
            print(json.dumps(rss_map(args[0])))
        except OSError:
            print("{}")
    elif command == "rss-difference":
        print("\n".join(rss_difference(_json(args[0]), _json(args[1]))))
    else:
        raise SystemExit(f"usage: machine.py WORK COMMAND ARGS... (unknown {command})")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
