#!/usr/bin/env python3
"""Start-up of the game against a minimal Qt window: from just before exec to
the painted title (a pixel of the title's white frame), and the CPU used by
then, the programs taking turns. Medians of the runs, and the medians of
each round's ratios to the minimal window: a round's programs run one right
after the other, so the host's speed, which drifts over seconds, is nearly
the same for both. The game keeps nothing from one start to the next, so
every start is measured as it is.

    startup.py GAME MINIMAL_WINDOW PROBE [RUNS]

Needs the X server and PulseAudio of scripts/services.sh. It reports
figures and asserts nothing."""

import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

import benchlib

# Window coordinates of a pixel each program paints white: the left side of
# the title's frame (field pixel 100, 250, below the 34 rows of status bar).
PIXEL = ("100", "284", "FFFFFF")


def probe(probe_binary, program, env):
    out = subprocess.run([probe_binary, *PIXEL, program], env=env, capture_output=True, text=True,
                         timeout=30).stdout
    found = re.search(r"startup_ms=([\d.]+) cpu_ms=([\d.]+)", out)
    return (float(found.group(1)), float(found.group(2))) if found else None


def main():
    benchlib.need_services()
    game, minimal, probe_binary = sys.argv[1:4]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 8
    config = tempfile.mkdtemp(prefix="vornask-bench-")
    env = dict(os.environ, XDG_CONFIG_HOME=config, XDG_CACHE_HOME=os.path.join(config, "cache"))
    env.pop("QT_QPA_PLATFORM", None)
    programs = ((minimal, "minimal Qt window"), (game, "game"))
    results = {program: [] for program, _ in programs}
    rounds = []
    try:
        probe(probe_binary, game, env)
        for _ in range(runs):
            measured = {}
            for program, _ in programs:
                result = probe(probe_binary, program, env)
                if result:
                    results[program].append(result)
                    measured[program] = result
            if len(measured) == len(programs):
                rounds.append(measured)
    finally:
        shutil.rmtree(config, ignore_errors=True)
    if not all(results.values()):
        print("no start-up measured (%s)" %
              ", ".join("%s %d runs" % (name, len(results[program])) for program, name in programs))
        return 1
    figures = {}
    for program, name in programs:
        ms = statistics.median(r[0] for r in results[program])
        cpu = statistics.median(r[1] for r in results[program])
        low = min(r[0] for r in results[program])
        high = max(r[0] for r in results[program])
        figures[program] = (ms, cpu)
        print("%-18s exec to painted: %6.1f ms (%.1f .. %.1f, %d runs), CPU by then %6.1f ms" %
              (name, ms, low, high, len(results[program]), cpu))
    for program, name in programs[1:]:
        print("%s / minimal window: %.2fx time, %.2fx CPU" %
              (name, figures[program][0] / figures[minimal][0], figures[program][1] / figures[minimal][1]))
    for program, name in programs[1:]:
        print("%s / minimal window, round by round (median of %d): %.2fx time, %.2fx CPU" %
              (name, len(rounds), statistics.median(r[program][0] / r[minimal][0] for r in rounds),
               statistics.median(r[program][1] / r[minimal][1] for r in rounds)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
