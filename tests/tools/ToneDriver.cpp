// Plays tick tones the way the game's 50 ms tick does, for the end-to-end
// tests that record them from the audio server.
//
//   vornask_tone_driver [--wait MS] [--tick MS] [--stall N:MS] BURST...
//
// BURST is HERTZ or HERTZ:MILLISECONDS (20 ms when not given). After --wait
// (500 ms) it plays one burst per tick on a precise timer of --tick (50 ms),
// lets the sound drain for half a second and ends. It prints "available=1"
// or "available=0" after the wait, "play N at MS" for each burst (MS from the
// first burst) and "available at end=..." last. --stall holds the thread
// for MS milliseconds right after burst N, as a busy user interface would.
#include "tone/ToneEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <vector>

namespace {

struct TBurst {
  std::int32_t Hertz;
  std::int32_t Milliseconds;
};

bool ParseInt(const QString& text, std::int32_t& value) {
  bool ok = false;
  const int parsed = text.toInt(&ok);
  value = parsed;
  return ok;
}

struct TStall {
  std::int32_t After = -1;
  std::int32_t Milliseconds = 0;
};

bool ParseArguments(const QStringList& args, int& waitMs, int& tickMs, TStall& stall,
                    std::vector<TBurst>& bursts) {
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (arg == "--stall") {
      const QStringList parts = i + 1 < args.size() ? args[++i].split(':') : QStringList();
      if (parts.size() != 2 || !ParseInt(parts[0], stall.After) || !ParseInt(parts[1], stall.Milliseconds))
        return false;
      continue;
    }
    if (arg == "--wait" || arg == "--tick") {
      std::int32_t value = 0;
      if (i + 1 >= args.size() || !ParseInt(args[++i], value) || value < 0) return false;
      (arg == "--wait" ? waitMs : tickMs) = value;
      continue;
    }
    const QStringList parts = arg.split(':');
    TBurst burst{0, 20};
    if (parts.size() > 2 || !ParseInt(parts[0], burst.Hertz)) return false;
    if (parts.size() == 2 && !ParseInt(parts[1], burst.Milliseconds)) return false;
    bursts.push_back(burst);
  }
  return true;
}

// Plays the bursts and returns once the tone is closed again.
int Run(QCoreApplication& app, int waitMs, int tickMs, TStall stall, const std::vector<TBurst>& bursts) {
  TToneEngine tone;

  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  tick.setInterval(tickMs);
  std::size_t next = 0;
  QElapsedTimer sinceFirst;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    if (next < bursts.size()) {
      if (!sinceFirst.isValid()) sinceFirst.start();
      const double ms = static_cast<double>(sinceFirst.nsecsElapsed()) / 1e6;
      tone.Play(bursts[next].Hertz, bursts[next].Milliseconds);
      std::printf("play %zu at %.3f\n", next, ms);
      if (static_cast<std::int32_t>(next) == stall.After)
        QThread::msleep(static_cast<unsigned long>(std::max(stall.Milliseconds, 0)));
      ++next;
    }
    if (next == bursts.size()) {
      tick.stop();
      QTimer::singleShot(500, &app, &QCoreApplication::quit);
    }
  });
  QTimer::singleShot(waitMs, &tick, [&] {
    // The tone reaches the server on a thread of its own meanwhile.
    std::printf("available=%d\n", tone.Available() ? 1 : 0);
    std::fflush(stdout);
    if (bursts.empty())
      QTimer::singleShot(500, &app, &QCoreApplication::quit);
    else
      tick.start();
  });
  const int status = app.exec();
  std::printf("available at end=%d\n", tone.Available() ? 1 : 0);
  return status;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  int waitMs = 500;
  int tickMs = 50;
  TStall stall;
  std::vector<TBurst> bursts;
  if (!ParseArguments(QCoreApplication::arguments(), waitMs, tickMs, stall, bursts)) {
    std::fprintf(stderr, "usage: vornask_tone_driver [--wait MS] [--tick MS] [--stall N:MS] HERTZ[:MS]...\n");
    return 2;
  }
  return Run(app, waitMs, tickMs, stall, bursts);
}
