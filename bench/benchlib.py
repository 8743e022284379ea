"""Shared pieces of the script benchmarks: the game and the minimal Qt window
under the test X server with a private store, keys through xdotool, and the
kernel's per-thread accounting of CPU time and wake-ups from /proc."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

# A steady game: sound as asked, no cycling, Custom with the smallest limits
# and no input, so the point rests at the centre with a steady 1000 Hz tone.
STORE = ("[GUI]\nLineColor=65280\nCycleColors=0\nSound={sound}\n"
         "[Level]\nLevel=0\nCustomVelocity=5\nCustomAcceleration=1\n")


def need_services(audio=True):
    """Ends the benchmark, passing, when the test services are not there."""
    missing = [name for name in ("DISPLAY",) + (("PULSE_SERVER",) if audio else ())
               if not os.environ.get(name)]
    if missing:
        print("skipped: needs " + " and ".join(missing) + " (scripts/services.sh)")
        sys.exit(0)


def run(args, timeout=10):
    try:
        return subprocess.run(args, capture_output=True, text=True, timeout=timeout).stdout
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
        out = run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.pid)], timeout)
        self.window = out.split()[0] if out.split() else None
        return self.window is not None

    def key(self, name):
        run(["xdotool", "key", "--window", self.window, name])
        run(["xdotool", "keyup", "--window", self.window, name])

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


def threads(pid):
    """{thread id: (name, CPU ns, voluntary context switches)} of a process."""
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
            switches = 0
            with open("%s/%s/status" % (base, tid)) as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        switches = int(line.split()[1])
            result[tid] = (name, cpu_ns, switches)
        except (OSError, ValueError, IndexError):
            pass
    return result


class Usage:
    """CPU share (percent of one core) and wake-ups a second over a stretch."""

    def __init__(self, cpu, wakeups, by_thread):
        self.cpu = cpu
        self.wakeups = wakeups
        self.by_thread = by_thread  # {name: (cpu %, wake-ups/s)}

    def __str__(self):
        return "%6.3f %% CPU %7.1f wake-ups/s" % (self.cpu, self.wakeups)

    def detail(self):
        busy = sorted(self.by_thread.items(), key=lambda item: -item[1][1])
        return ", ".join("%s %.3f%%/%.1f" % (name, cpu, wake) for name, (cpu, wake) in busy
                         if cpu > 0.0005 or wake > 0.05)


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
        for tid, (name, cpu_ns, switches) in after[pid].items():
            name0, cpu0, switches0 = before[pid].get(tid, (name, 0, 0))
            c = (cpu_ns - cpu0) / 1e9 / elapsed * 100
            w = (switches - switches0) / elapsed
            cpu += c
            wake += w
            old = by_thread.get(name, (0.0, 0.0))
            by_thread[name] = (old[0] + c, old[1] + w)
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
