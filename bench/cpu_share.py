#!/usr/bin/env python3
"""CPU share and wake-ups of the game in READY, while playing and paused,
sound on and off (and playing with no audio server), side by side with a
minimal Qt window that runs through the whole measurement. CPU time and
wake-ups (voluntary context switches) come from the kernel's per-thread
accounting in /proc; the audio server's share is given as well (a reader
of its sink's monitor runs throughout, so the sink is never idle).

    cpu_share.py GAME MINIMAL_WINDOW [SECONDS]

Needs the X server and PulseAudio of scripts/services.sh. It reports
figures and asserts nothing."""

import sys
import time

import benchlib

SETTLE = 1.0  # after a key, for the state to take hold (and the tone to drain)


def main():
    benchlib.need_services()
    game_binary, minimal_binary = sys.argv[1], sys.argv[2]
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 3.0
    server = benchlib.audio_server_pid()
    run(["xdotool", "mousemove", "1", "1"])  # off the game's window: no steering
    # An idle null sink holds a new stream back for about 2 s, as no sound
    # card does: a reader keeps it running, as a desktop's sink would be.
    reader = benchlib.Program(["parec", "-d", "@DEFAULT_MONITOR@", "--latency-msec=20", "/dev/null"])
    minimal = benchlib.Program([minimal_binary])
    rows = []
    try:
        if not minimal.wait_for_window():
            print("the minimal window did not appear")
            return 1
        time.sleep(SETTLE)
        for label, sound, env, states in (
                ("sound on", True, {}, ("READY", "PLAYING", "PAUSE")),
                ("sound off", False, {}, ("READY", "PLAYING", "PAUSE")),
                ("no audio server", True, {"PULSE_SERVER": "unix:/nonexistent/vornask-no-audio"},
                 ("READY", "PLAYING"))):
            game = benchlib.Game(game_binary, sound, env)
            try:
                if not game.wait_for_window():
                    print("the game's window did not appear")
                    return 1
                for state in states:
                    if state == "PLAYING":
                        game.key("space")
                    elif state == "PAUSE":
                        game.key("Escape")
                    time.sleep(SETTLE)
                    pids = [game.pid, minimal.pid] + ([server] if server else [])
                    usages = benchlib.measure(pids, seconds)
                    rows.append((label, state) + tuple(usages))
            finally:
                game.stop()
    finally:
        minimal.stop()
        reader.stop()

    print("%-16s %-8s | %-34s | %-34s | %s" % ("game", "state", "game", "minimal Qt window",
                                               "audio server"))
    for row in rows:
        label, state, game_usage, minimal_usage = row[:4]
        server_usage = str(row[4].cpu and "%6.3f %% CPU" % row[4].cpu) if len(row) > 4 else "-"
        print("%-16s %-8s | %s | %s | %s" % (label, state, game_usage, minimal_usage, server_usage))
    print("\nby thread (CPU %/wake-ups a second):")
    for row in rows:
        print("  %s, %s: %s" % (row[0], row[1], row[2].detail()))
    return 0


def run(args):
    benchlib.run(args)


if __name__ == "__main__":
    sys.exit(main())
