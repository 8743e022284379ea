#!/usr/bin/env python3
"""Tone bursts cut or merged while the machine is busy: the game plays a
steady tone (the point resting at the centre) while parec records the test
server's sink; first on a quiet machine, then with CPU-bound processes
beside the game (one fewer than the cores). Every burst should last its
20 ms and follow the one before it by a tick.

    tone_under_load.py GAME [SECONDS] [BUSY_PROCESSES]

Needs the X server and PulseAudio of scripts/services.sh. It reports
figures and asserts nothing."""

import array
import os
import statistics
import subprocess
import sys
import tempfile
import time
import wave

import benchlib

RATE = 48000
WAKE_UP = 2.2           # an idle null sink delays a new capture by about 2 s
THRESHOLD = 0.01 * 32768
MERGE_GAP = RATE // 1000  # quieter stretches this short stay inside a burst
BURST_MS = 20
BURST_TOLERANCE_MS = 2
TICK_MS = 50


def record(seconds, path):
    parec = subprocess.Popen(["parec", "-d", "@DEFAULT_MONITOR@", "--rate=%d" % RATE, "--channels=1",
                              "--format=s16le", "--latency-msec=5", "--file-format=wav", path],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(WAKE_UP + seconds)
    parec.send_signal(2)  # parec completes the file's header when interrupted
    try:
        parec.wait(5)
    except subprocess.TimeoutExpired:
        parec.kill()
        parec.wait()


def bursts(path):
    """(onset ms, duration ms) of every stretch of sound."""
    with wave.open(path, "rb") as f:
        samples = array.array("h", f.readframes(f.getnframes()))
    found = []
    start = last = None
    for i in range(len(samples)):
        if abs(samples[i]) < THRESHOLD:
            continue
        if start is not None and i - last > MERGE_GAP:
            found.append((start, last))
            start = None
        if start is None:
            start = i
        last = i
    if start is not None:
        found.append((start, last))
    return [(a * 1000 / RATE, (b - a + 1) * 1000 / RATE) for a, b in found]


def report(label, found):
    if len(found) < 3:
        print("%-26s too few bursts (%d)" % (label, len(found)))
        return
    found = found[1:-1]  # the recording may cut the first and the last
    short = sum(1 for _, d in found if d < BURST_MS - BURST_TOLERANCE_MS)
    long = sum(1 for _, d in found if d > BURST_MS + BURST_TOLERANCE_MS)
    periods = [b[0] - a[0] for a, b in zip(found, found[1:])]
    odd = sum(1 for p in periods if abs(p - TICK_MS) > TICK_MS / 2)
    print("%-26s %5d bursts: %d cut, %d merged or long; periods median %.2f ms (%.2f .. %.2f), "
          "%d off by more than half a tick" %
          (label, len(found), short, long, statistics.median(periods), min(periods), max(periods), odd))
    for i, (onset, duration) in enumerate(found):
        late = i > 0 and abs(onset - found[i - 1][0] - TICK_MS) > TICK_MS / 2
        if abs(duration - BURST_MS) > BURST_TOLERANCE_MS or late:
            print("    at %.1f ms: %.1f ms long, %.1f ms after the one before" %
                  (onset, duration, onset - found[i - 1][0] if i else 0))


def main():
    benchlib.need_services()
    game_binary = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 12
    busy = int(sys.argv[3]) if len(sys.argv) > 3 else max(1, (os.cpu_count() or 2) - 1)
    benchlib.run(["xdotool", "mousemove", "1", "1"])
    workdir = tempfile.mkdtemp(prefix="vornask-bench-")
    # An idle null sink holds a new stream back for about 2 s, as no sound
    # card does: a reader keeps it running before the game starts.
    reader = benchlib.Program(["parec", "-d", "@DEFAULT_MONITOR@", "--latency-msec=20", "/dev/null"])
    time.sleep(WAKE_UP)
    game = benchlib.Game(game_binary, sound=True)
    hogs = []
    try:
        if not game.wait_for_window():
            print("the game's window did not appear")
            return 1
        game.key("space")
        quiet = os.path.join(workdir, "quiet.wav")
        record(seconds, quiet)
        hogs = [subprocess.Popen(["sh", "-c", "while :; do :; done"]) for _ in range(busy)]
        loaded = os.path.join(workdir, "loaded.wav")
        record(seconds, loaded)
    finally:
        for hog in hogs:
            hog.kill()
            hog.wait()
        game.stop()
        reader.stop()
    report("quiet machine:", bursts(quiet))
    report("%d CPU-bound processes:" % busy, bursts(loaded))
    for path in (quiet, loaded):
        os.remove(path)
    os.rmdir(workdir)
    return 0


if __name__ == "__main__":
    sys.exit(main())
