#!/usr/bin/env python3
"""Start-up of the game against a minimal Qt window: from just before exec to
the painted title (a pixel of the title's white frame), and the CPU used by
then, the two programs taking turns. Medians of the runs.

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
    env = dict(os.environ, XDG_CONFIG_HOME=config)
    env.pop("QT_QPA_PLATFORM", None)
    results = {game: [], minimal: []}
    try:
        for _ in range(runs):
            for program in (minimal, game):
                result = probe(probe_binary, program, env)
                if result:
                    results[program].append(result)
    finally:
        shutil.rmtree(config, ignore_errors=True)
    if not results[game] or not results[minimal]:
        print("no start-up measured (game %d, minimal window %d runs)" %
              (len(results[game]), len(results[minimal])))
        return 1
    figures = {}
    for program, name in ((minimal, "minimal Qt window"), (game, "game")):
        ms = statistics.median(r[0] for r in results[program])
        cpu = statistics.median(r[1] for r in results[program])
        low = min(r[0] for r in results[program])
        high = max(r[0] for r in results[program])
        figures[program] = (ms, cpu)
        print("%-18s exec to painted: %6.1f ms (%.1f .. %.1f, %d runs), CPU by then %6.1f ms" %
              (name, ms, low, high, len(results[program]), cpu))
    print("game / minimal window: %.2fx time, %.2fx CPU" %
          (figures[game][0] / figures[minimal][0], figures[game][1] / figures[minimal][1]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
