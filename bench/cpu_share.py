#!/usr/bin/env python3
"""CPU share, wake-ups and system calls of the game while it plays, silent
and with sound, round by round against a floor program that does the same
visible work per tick the ordinary Qt Widgets way; and the game at rest
(READY, PAUSE) beside a minimal Qt window.

While the game plays, keys at known moments (benchlib.Steering) keep its
point moving and scoring on every tick of the measured window; the same keys
go to the floor program. At the end of each window the score caption must
still be changing (the game has not crashed) and differ from its start.

Rounds interleave the programs (game silent, floor, game with sound, ...),
so a change in the machine's load falls on all of them alike; the ratios to
the floor are given round by round with their median. CPU time (of all
threads, from the kernel's run time in /proc/PID/task/*/schedstat: the
utime+stime accounting in nanoseconds rather than clock ticks) and wake-ups
(voluntary and involuntary context switches of all threads) come from /proc;
the audio server's share is given too (a reader of its sink's monitor runs
throughout, so the sink is never idle). System calls per tick come from a
separate, shorter run under strace, which slows the traced program.

    cpu_share.py GAME FLOOR_PROGRAM MINIMAL_WINDOW [SECONDS [ROUNDS]]

SECONDS (default 20) is each playing window, ROUNDS (default 3) their count.
One more silent playing window of the game and one of the floor program run
on a private X server under jwm (benchlib.UserTimeDesktop), where a key
press costs one X event fewer than under the tests' openbox.
Needs the X server and PulseAudio of scripts/services.sh. It reports figures
and asserts nothing."""

import statistics
import sys
import time

import benchlib

SETTLE = 1.0  # after a key, for the state to take hold (and the tone to drain)
CRASH_LEAD = 2.0  # from the crash to its measured window: the ring's radius is then 40 px
CRASH_SECONDS = 20.0  # the crash's window, its ring growing from radius 40 to 440
REST = 5.0  # seconds of each READY and PAUSE window
NO_AUDIO = {"PULSE_SERVER": "unix:/nonexistent/vornask-no-audio"}
KINDS = ("game silent", "floor", "game sound")


def main():
    benchlib.need_services()
    game_binary, floor_binary, minimal_binary = sys.argv[1:4]
    seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 20.0
    rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 3
    server = benchlib.audio_server_pid()
    benchlib.run(["xdotool", "mousemove", "1", "1"])  # off the windows: no steering by the mouse
    # An idle null sink holds a new stream back for about 2 s, as no sound
    # card does: a reader keeps it running, as a desktop's sink would be.
    reader = benchlib.Program(["parec", "-d", "@DEFAULT_MONITOR@", "--latency-msec=20", "/dev/null"])
    minimal = benchlib.Program([minimal_binary])
    bench = TBench(game_binary, floor_binary, minimal, server, seconds)
    try:
        if not minimal.wait_for_window():
            print("the minimal window did not appear")
            return 1
        time.sleep(SETTLE)
        played = []  # per round: {kind: TPlay}
        for number in range(rounds):
            first = number == 0
            played.append({
                "game silent": bench.play_game(False, {}, rest=first),
                "floor": bench.play_floor(),
                "game sound": bench.play_game(True, {}, rest=first),
            })
        no_audio = bench.play_game(True, NO_AUDIO, rest=True)
        desktop = benchlib.UserTimeDesktop()
        try:
            elsewhere = desktop.env and bench.play_elsewhere(desktop.env)
        finally:
            desktop.stop()
        traced = {kind: bench.trace(kind, min(seconds, 10.0)) for kind in KINDS}
    except TMissingWindow as missing:
        print("the %s's window did not appear" % missing)
        return 1
    finally:
        minimal.stop()
        reader.stop()

    report_play(played, seconds)
    report_elsewhere(elsewhere)
    report_rest(bench.rest + [("no audio server", state, usage, yardstick, None)
                              for state, usage, yardstick in no_audio.rest], no_audio)
    report_calls(traced)
    return 0


class TMissingWindow(Exception):
    pass


class TPlay:
    """One playing window: the program's usage, the audio server's, whether
    it still scored at the end, and the steering's turns."""

    def __init__(self, usage, server, scoring, turns):
        self.usage = usage
        self.server = server
        self.scoring = scoring
        self.turns = turns
        self.rest = []  # (state, usage, minimal window's usage) of the game at rest
        self.crash = None  # the usage of the crash that followed, when measured


class TBench:
    def __init__(self, game_binary, floor_binary, minimal, server, seconds):
        self.game_binary = game_binary
        self.floor_binary = floor_binary
        self.minimal = minimal
        self.server = server
        self.seconds = seconds
        self.rest = []  # (sound, state, usage, minimal window's usage, server's usage)

    def pids(self, program):
        return [program.pid] + ([self.server] if self.server else [])

    def start(self, kind, sound=False, env=None):
        if kind == "floor":
            program = benchlib.Program([self.floor_binary], env)
        else:
            program = benchlib.Game(self.game_binary, sound, env)
        if not program.wait_for_window():
            program.stop()
            raise TMissingWindow(kind.split()[0])
        time.sleep(SETTLE)
        return program

    def measure_rest(self, game, sound, state, record):
        usages = benchlib.measure([game.pid, self.minimal.pid] + ([self.server] if self.server else []),
                                  REST)
        record.append((state, usages[0], usages[1]))
        if sound is not None:
            self.rest.append(("sound on" if sound else "sound off", state, usages[0], usages[1],
                              usages[2] if len(usages) > 2 else None))

    def play(self, program, rest_record=None, sound=None, crash=False):
        """Steers the program through a playing window and measures it; then,
        when asked, the crash that follows."""
        steering = benchlib.Steering(program)
        try:
            time.sleep(SETTLE)
            before = program.score_picture()
            usages = benchlib.measure(self.pids(program), self.seconds)
            scoring = benchlib.still_scoring(program, before)
        finally:
            steering.stop()
        result = TPlay(usages[0], usages[1] if len(usages) > 1 else None, scoring, steering.turns)
        if crash:
            result.crash = self.crash(program)
        if rest_record is not None:
            if crash:
                program.key("space")  # a new game, to pause
            program.key("Escape")
            time.sleep(SETTLE)
            self.measure_rest(program, sound, "PAUSE", rest_record)
        return result

    def crash(self, game):
        """Steers the point out of the field at its left and measures the
        crash, its ring growing on every tick; the crash ends with the game."""
        game.key("Left", 10)
        before = game.score_picture()
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:  # the score stops with the crash
            time.sleep(0.3)
            now = game.score_picture()
            if now == before:
                break
            before = now
        time.sleep(CRASH_LEAD)
        usage = benchlib.measure([game.pid], CRASH_SECONDS)[0]
        game.key("space")  # the title again
        time.sleep(SETTLE)
        return usage

    def play_game(self, sound, env, rest):
        game = self.start("game", sound, env)
        try:
            record = []
            if rest:
                self.measure_rest(game, None if env else sound, "READY", record)
            game.key("space")
            result = self.play(game, record if rest and not env else None, None if env else sound,
                               crash=not sound and not env)
            result.rest = record
            return result
        finally:
            game.stop()

    def play_floor(self, env=None):
        floor = self.start("floor", env=env)
        try:
            return self.play(floor)
        finally:
            floor.stop()

    def play_elsewhere(self, env):
        """A silent game's playing window and the floor program's, on another desktop."""
        return {"game silent": self.play_game(False, env, rest=False), "floor": self.play_floor(env)}

    def trace(self, kind, seconds):
        """System calls a tick of a steered, playing program, by thread and by call."""
        program = self.start(kind, kind == "game sound")
        try:
            if kind != "floor":
                program.key("space")
            steering = benchlib.Steering(program)
            try:
                time.sleep(SETTLE)
                calls = benchlib.system_calls(program.pid, seconds)
            finally:
                steering.stop()
            return calls and (calls, seconds / benchlib.TICK)
        finally:
            program.stop()


def ratio(a, b):
    return a / b if b else float("nan")


def report_play(played, seconds):
    print("PLAYING, %g s a window: the point moves and scores on every tick (steered by cursor"
          " keys at known moments, the same keys sent to the floor program); 'scoring' = the"
          " score caption still changed at the end of the window." % seconds)
    print("%-6s | %-42s | %-42s | %-42s | %-20s | %s" % (
        "round", "game silent", "floor program", "game sound", "audio server % CPU",
        "game/floor CPU, wake-ups"))
    print("%-6s | %-42s | %-42s | %-42s | %-20s | %s" % (
        "", "", "", "", "silent/floor/sound", "silent      | sound       | sound + share"))
    ratios = []
    for number, round_ in enumerate(played, 1):
        silent, floor, sound = (round_[kind] for kind in KINDS)
        ratios.append((ratio(silent.usage.cpu, floor.usage.cpu), ratio(silent.usage.wakeups, floor.usage.wakeups),
                       ratio(sound.usage.cpu, floor.usage.cpu), ratio(sound.usage.wakeups, floor.usage.wakeups),
                       ratio(sound.usage.cpu + sound_share(sound, floor), floor.usage.cpu)))
        print("%-6d | %s | %s | %s | %-20s | %5.2f, %5.2f | %5.2f, %5.2f | %5.2f" % (
            (number, with_check(silent), with_check(floor), with_check(sound),
             "/".join(server_share(round_[kind].server) for kind in KINDS)) + ratios[-1]))
    servers = [statistics.median(round_[kind].server.cpu if round_[kind].server else 0.0 for round_ in played)
               for kind in KINDS]
    print("%-6s | %-42s | %-42s | %-42s | %-20s | %5.2f, %5.2f | %5.2f, %5.2f | %5.2f" % (
        ("median", median_usage(played, "game silent"), median_usage(played, "floor"),
         median_usage(played, "game sound"), "/".join("%.3f" % share for share in servers))
        + tuple(statistics.median(column) for column in zip(*ratios))))
    print("(the audio server's reader of the sink's monitor runs throughout: the game's sound"
          " costs it the difference between the sound and the floor columns, its share; 'sound +"
          " share' is the game with sound and that share against the floor program)")
    print("\nby thread (CPU %/wake-ups a second):")
    for number, round_ in enumerate(played, 1):
        for kind in KINDS:
            print("  round %d, %s: %s" % (number, kind, round_[kind].usage.detail()))
    report_crash(played)


def report_elsewhere(played):
    print("\nPLAYING silent, one window each, under a window manager that offers Qt a user-time"
          " window (jwm; GNOME's, KDE's and Xfce's do too), so that a key press does not come"
          " back to the program as a property change as it does under openbox:")
    if not played:
        print("  skipped: jwm or its X server is not there")
        return
    silent, floor = played["game silent"], played["floor"]
    print("  game silent %s | floor %s | game/floor CPU %.2f, wake-ups %.2f" % (
        with_check(silent), with_check(floor), ratio(silent.usage.cpu, floor.usage.cpu),
        ratio(silent.usage.wakeups, floor.usage.wakeups)))
    print("  by thread: game %s; floor %s" % (silent.usage.detail(), floor.usage.detail()))


def report_crash(played):
    print("\nCRASHED, silent, %g s from %g s after the crash (the ring grows from radius %d to %d px"
          " across the field's left part), beside the same game's playing window:"
          % (CRASH_SECONDS, CRASH_LEAD, CRASH_LEAD / benchlib.TICK,
             (CRASH_LEAD + CRASH_SECONDS) / benchlib.TICK))
    ratios = []
    for number, round_ in enumerate(played, 1):
        play = round_["game silent"]
        if not play.crash:
            continue
        ratios.append(ratio(play.crash.cpu, play.usage.cpu))
        print("  round %d: crashed %s | playing %s | crash/playing CPU %.2f" % (
            number, play.crash, play.usage, ratios[-1]))
    if ratios:
        print("  median crash/playing CPU %.2f" % statistics.median(ratios))


def sound_share(sound, floor):
    """What the game's sound cost the audio server over the floor program's window."""
    return sound.server.cpu - floor.server.cpu if sound.server and floor.server else 0.0


def with_check(play):
    return "%s %-7s" % (play.usage, "scoring" if play.scoring else "STOPPED")


def server_share(usage):
    return "%.3f" % usage.cpu if usage else "-"


def median_usage(played, kind):
    return "%6.3f %% CPU %7.1f wake-ups/s" % (
        statistics.median(round_[kind].usage.cpu for round_ in played),
        statistics.median(round_[kind].usage.wakeups for round_ in played))


def report_rest(rows, no_audio):
    print("\nAt rest (%g s a window; goals: 0 %% CPU, 0 wake-ups):" % REST)
    print("%-16s %-8s | %-34s | %-34s | %s" % ("game", "state", "game", "minimal Qt window",
                                               "audio server % CPU"))
    for label, state, usage, yardstick, server in rows:
        print("%-16s %-8s | %s | %s | %s" % (label, state, usage, yardstick, server_share(server)))
    print("%-16s %-8s | %s | %s" % ("no audio server", "PLAYING", with_check(no_audio),
                                            server_share(no_audio.server)))
    print("\nby thread (CPU %/wake-ups a second):")
    for label, state, usage, _, _ in rows:
        print("  %s, %s: %s" % (label, state, usage.detail()))
    print("  no audio server, PLAYING: %s" % no_audio.usage.detail())


def report_calls(traced):
    print("\nSystem calls a tick while playing (strace -f, a separate run of each):")
    for kind in KINDS:
        if not traced[kind]:
            print("  %s: strace could not attach" % kind)
            continue
        (by_thread, by_call), ticks = traced[kind]
        print("  %-12s %5.1f a tick; by thread: %s; most: %s" % (
            kind + ":", sum(by_call.values()) / ticks,
            ", ".join("%s %.1f" % (name, count / ticks) for name, count in by_thread.most_common()),
            ", ".join("%s %.1f" % (name, count / ticks) for name, count in by_call.most_common(8))))


if __name__ == "__main__":
    sys.exit(main())
