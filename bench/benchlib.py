"""Shared pieces of the script benchmarks: the game and the minimal Qt window
under the test X server with a private store, keys through xdotool, and the
kernel's per-thread accounting of CPU time and wake-ups from /proc."""

import collections
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

# A steady game: sound as asked, no cycling, a Custom level of velocity 5 and
# acceleration 2 (a level a player can choose in the settings dialog), which
# Steering below keeps moving over the field. With no input the point rests
# at the centre with a steady 1000 Hz tone.
STORE = ("[GUI]\nLineColor=65280\nCycleColors=0\nSound={sound}\n"
         "[Level]\nLevel=0\nCustomVelocity=5\nCustomAcceleration=2\n")
TICK = 0.05  # seconds, the game's tick


def need_services(audio=True):
    """Ends the benchmark, passing, when the test services are not there."""
    missing = [name for name in ("DISPLAY",) + (("PULSE_SERVER",) if audio else ())
               if not os.environ.get(name)]
    if missing:
        print("skipped: needs " + " and ".join(missing) + " (scripts/services.sh)")
        sys.exit(0)


def run(args, timeout=10, env=None):
    try:
        return subprocess.run(args, capture_output=True, text=True, timeout=timeout, env=env).stdout
    except subprocess.TimeoutExpired:
        return ""


class Program:
    """A program with a window, run until stop()."""

    def __init__(self, argv, env=None):
        self.env = dict(os.environ)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env.update(env or {})
        self.process = subprocess.Popen(argv, env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.pid = self.process.pid
        self.window = None

    def wait_for_window(self, timeout=15):
        out = run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.pid)], timeout,
                  self.env)
        self.window = out.split()[0] if out.split() else None
        return self.window is not None

    def key(self, name, times=1):
        run(["xdotool", "key", "--window", self.window, "--delay", "0"] + [name] * times, env=self.env)
        run(["xdotool", "keyup", "--window", self.window, name], env=self.env)

    def score_picture(self):
        """The pixels of the score caption at the window's top left, as raw bytes."""
        try:
            return subprocess.run(["import", "-window", self.window, "-crop", "300x26+0+4",
                                   "+repage", "rgb:-"], capture_output=True, timeout=10,
                                  env=self.env).stdout
        except subprocess.TimeoutExpired:
            return b""

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class Game(Program):
    def __init__(self, binary, sound=True, env=None):
        self.config = tempfile.mkdtemp(prefix="vornask-bench-")
        os.makedirs(os.path.join(self.config, "Kelvadyne"))
        with open(os.path.join(self.config, "Kelvadyne", "Vornask.ini"), "w") as store:
            store.write(STORE.format(sound=1 if sound else 0))
        super().__init__([binary], dict(env or {}, XDG_CONFIG_HOME=self.config,
                                            XDG_CACHE_HOME=os.path.join(self.config, "cache")))

    def stop(self):
        super().stop()
        shutil.rmtree(self.config, ignore_errors=True)


class UserTimeDesktop:
    """A private X server with jwm, a window manager that, as GNOME's, KDE's
    and Xfce's do, offers _NET_WM_USER_TIME_WINDOW: Qt then keeps the time of
    the last key press on a window of its own that sends nothing back, where
    under openbox (the tests' window manager) each press comes back to the
    program as a property change. env is what a program run there needs;
    None when jwm or the server is not there."""

    def __init__(self):
        self.env = None
        self.processes = []
        if not shutil.which("jwm"):
            return
        read, write = os.pipe()
        self.processes.append(subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-nolisten", "tcp", "-screen", "0", "1280x1024x24"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        os.close(write)
        with os.fdopen(read) as numbers:
            number = numbers.readline().strip()
        if not number:
            return
        env = dict(os.environ, DISPLAY=":" + number)
        self.processes.append(subprocess.Popen(["jwm"], env=env, stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL))
        for _ in range(100):
            if "window id" in run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env):
                self.env = {"DISPLAY": env["DISPLAY"]}
                run(["xdotool", "mousemove", "1", "1"], env=env)  # off the windows
                return
            time.sleep(0.1)

    def stop(self):
        for process in reversed(self.processes):
            process.terminate()
            process.wait()


class Steering:
    """Keeps the game's point moving and scoring on every tick, with keys at
    known moments, until stop().

    On the Custom level of STORE an acceleration of +-2 (five presses of a
    cursor key always end there, as the game holds it at the limit) takes the
    velocity along an axis from -5 to +5 through -3, -1, 1, 3: it is odd,
    never 0, once it has met the limit, and the game scores every tick on
    which neither component is 0. Each axis turns back at a steady period, so
    the point runs to and fro about the centre at up to 7 px a tick, over
    about 390 x 250 px of the 792 x 539 px field, and its path drifts only by
    the tick or so each turn falls early or late. The periods are long so
    that the keys (under one burst a second) add little to the measured work.
    (A tick between two presses of a burst may leave a velocity even until
    it meets the limit again, a few ticks later.)"""

    PERIODS = (("Left", "Right", 3.0), ("Up", "Down", 2.0))  # seconds between turns per axis

    def __init__(self, program):
        self.program = program
        self.stopping = threading.Event()
        self.turns = 0
        start = time.monotonic()
        # Half a period first, so the point swings about the centre.
        self.next = [start + period / 2 for _, _, period in self.PERIODS]
        self.forward = [True] * len(self.PERIODS)
        for _, plus, _ in self.PERIODS:
            program.key(plus, 5)
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def _run(self):
        while not self.stopping.wait(max(0.0, min(self.next) - time.monotonic())):
            now = time.monotonic()
            for axis, (minus, plus, period) in enumerate(self.PERIODS):
                if self.next[axis] <= now + 0.002:
                    self.forward[axis] = not self.forward[axis]
                    self.program.key(plus if self.forward[axis] else minus, 5)
                    self.next[axis] += period
                    self.turns += 1

    def stop(self):
        self.stopping.set()
        self.thread.join()


def still_scoring(program, before):
    """True when the score caption differs from the picture before (taken
    earlier in the game) and keeps changing between two reads 0.3 s apart:
    the game has not crashed, and has scored meanwhile."""
    first = program.score_picture()
    time.sleep(0.3)
    second = program.score_picture()
    return bool(first) and bool(second) and first != before and second != first


def threads(pid):
    """{thread id: (name, CPU ns, context switches, of them involuntary)} of a process."""
    result = {}
    base = "/proc/%d/task" % pid
    try:
        tids = os.listdir(base)
    except OSError:
        return result
    for tid in tids:
        try:
            with open("%s/%s/schedstat" % (base, tid)) as f:
                cpu_ns = int(f.read().split()[0])
            with open("%s/%s/comm" % (base, tid)) as f:
                name = f.read().strip()
            switches = {}
            with open("%s/%s/status" % (base, tid)) as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")):
                        switches[line.split(":")[0]] = int(line.split()[1])
            involuntary = switches.get("nonvoluntary_ctxt_switches", 0)
            # A wake-up either way: the thread slept, or was put off.
            result[tid] = (name, cpu_ns, switches.get("voluntary_ctxt_switches", 0) + involuntary,
                           involuntary)
        except (OSError, ValueError, IndexError):
            pass
    return result


class Usage:
    """CPU share (percent of one core) and wake-ups a second over a stretch."""

    def __init__(self, cpu, wakeups, by_thread):
        self.cpu = cpu
        self.wakeups = wakeups
        self.by_thread = by_thread  # {name: (cpu %, wake-ups/s, of them involuntary)}

    def __str__(self):
        return "%6.3f %% CPU %7.1f wake-ups/s" % (self.cpu, self.wakeups)

    def detail(self):
        busy = sorted(self.by_thread.items(), key=lambda item: -item[1][1])
        return ", ".join("%s %.3f%%/%.1f (%.1f involuntary)" % (name, cpu, wake, involuntary)
                         for name, (cpu, wake, involuntary) in busy
                         if cpu > 0.0005 or wake > 0.05) or "-"


def measure(pids, seconds):
    """Usage of each process over the same stretch of time."""
    before = {pid: threads(pid) for pid in pids}
    start = time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - start
    after = {pid: threads(pid) for pid in pids}
    usages = []
    for pid in pids:
        by_thread = {}
        cpu = wake = 0.0
        for tid, (name, cpu_ns, switches, involuntary) in after[pid].items():
            name0, cpu0, switches0, involuntary0 = before[pid].get(tid, (name, 0, 0, 0))
            c = (cpu_ns - cpu0) / 1e9 / elapsed * 100
            w = (switches - switches0) / elapsed
            i = (involuntary - involuntary0) / elapsed
            cpu += c
            wake += w
            old = by_thread.get(name, (0.0, 0.0, 0.0))
            by_thread[name] = (old[0] + c, old[1] + w, old[2] + i)
        usages.append(Usage(cpu, wake, by_thread))
    return usages


def audio_server_pid():
    """The private PulseAudio server of the test services, if its pid file is there."""
    path = os.path.join(os.environ.get("XDG_RUNTIME_DIR", ""), "pulse", "pid")
    try:
        with open(path) as f:
            return int(f.read().split()[0])
    except (OSError, ValueError, IndexError):
        return None


def system_calls(pid, seconds):
    """System calls of all threads of a process over a stretch, traced with
    strace: ({thread name: calls}, {call name: calls}), or None when strace
    could not attach."""
    names = {tid: fields[0] for tid, fields in threads(pid).items()}
    with tempfile.NamedTemporaryFile(prefix="vornask-strace-", mode="r") as log:
        tracer = subprocess.Popen(["strace", "-f", "-qq", "-p", str(pid), "-o", log.name],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(seconds)
        tracer.send_signal(signal.SIGINT)
        try:
            tracer.wait(10)
        except subprocess.TimeoutExpired:
            tracer.kill()
            tracer.wait()
        by_thread = collections.Counter()
        by_call = collections.Counter()
        call = re.compile(r"^(\d+)\s+([a-z_0-9]+)\(")
        for line in log:
            match = call.match(line)  # a resumed call ("<... poll resumed>") was counted at its start
            if match:
                by_thread[names.get(match.group(1), "thread " + match.group(1))] += 1
                by_call[match.group(2)] += 1
    return (by_thread, by_call) if by_call else None
