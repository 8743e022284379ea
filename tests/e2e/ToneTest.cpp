// The tick's tone as the audio server hears it. A driver program plays
// bursts on a precise 50 ms timer, as the game's tick does, while parec
// records the test server's null sink; the recording is then measured.
#include "AudioAnalysis.h"
#include "AudioRecorder.h"
#include "PrivateAudioServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

constexpr double HertzTolerance = 3;
constexpr double DurationToleranceMs = 1.5;
// Each burst's onset, from the first one's, against the moment of its Play
// call, from the first one's: the tone keeps to its tick.
constexpr double OnsetToleranceMs = 3;
// The mean distance of the onsets against that of their Play calls: the
// tone keeps the tick's period, whatever the driver's timer kept on a busy
// machine.
constexpr double PeriodToleranceMs = 0.5;
constexpr int DriverTimeoutMs = 60000;
// Time for the last burst to come out of the stream before the capture ends.
constexpr int DrainMs = 300;

struct TDriverRun {
  bool Finished = false;
  int ExitCode = -1;
  QString Output;
};

TDriverRun RunDriver(const QStringList& args, const QProcessEnvironment& environment) {
  QProcess driver;
  driver.setProcessEnvironment(environment);
  driver.start(VORNASK_TONE_DRIVER, args);
  TDriverRun run;
  run.Finished = driver.waitForFinished(DriverTimeoutMs) && driver.exitStatus() == QProcess::NormalExit;
  if (!run.Finished) driver.kill();
  run.ExitCode = driver.exitCode();
  run.Output = QString::fromLocal8Bit(driver.readAllStandardOutput()) +
               QString::fromLocal8Bit(driver.readAllStandardError());
  return run;
}

// Records the sink while the driver plays.
class ToneRecording : public ::testing::Test {
 protected:
  void Record(const QStringList& args) {
    ASSERT_TRUE(FDir.isValid());
    const QString path = FDir.filePath("tone.wav");
    TAudioRecorder recorder(path);
    QString error;
    ASSERT_TRUE(recorder.Start(error)) << error.toStdString();
    const TDriverRun run = RunDriver(args, QProcessEnvironment::systemEnvironment());
    QThread::msleep(DrainMs);
    recorder.Stop();
    ASSERT_TRUE(run.Finished) << run.Output.toStdString();
    ASSERT_EQ(run.ExitCode, 0) << run.Output.toStdString();
    ASSERT_TRUE(run.Output.contains("available=1")) << run.Output.toStdString();
    const std::optional<TAudioClip> clip = ReadWav(path);
    ASSERT_TRUE(clip.has_value());
    ASSERT_EQ(clip->SampleRate, TAudioRecorder::SampleRate);
    FClip = *clip;
    FBursts = FindBursts(FClip);
    FPlayMs = PlayTimes(run.Output);
  }

  // "play N at MS" lines of the driver: when each Play call was made.
  static std::vector<double> PlayTimes(const QString& output) {
    std::vector<double> times;
    for (const QString& line : output.split('\n')) {
      const QStringList words = line.split(' ');
      if (words.size() == 4 && words[0] == "play" && words[2] == "at") times.push_back(words[3].toDouble());
    }
    return times;
  }

  QTemporaryDir FDir;
  TAudioClip FClip;
  std::vector<TBurst> FBursts;
  std::vector<double> FPlayMs;
};

// One tick's burst and what the recording holds for it.
struct TTick {
  const char* Burst;  // driver argument: HERTZ or HERTZ:MILLISECONDS
  double HeardMs;     // 0: that tick is silent
  int HeardHertz;     // 0: too short or too low to measure
};

struct TToneCase {
  const char* Name;
  std::vector<TTick> Ticks;
};

std::ostream& operator<<(std::ostream& out, const TToneCase& c) { return out << c.Name; }

TTick Tone(const char* burst, int hertz) { return {burst, 20, hertz}; }
TTick Silent(const char* burst) { return {burst, 0, 0}; }

const TToneCase ToneCases[] = {
    {"Steady1000Hz", std::vector<TTick>(20, Tone("1000", 1000))},
    {"Sweep",
     {Tone("200", 200), Tone("440", 440), Tone("1000", 1000), Tone("1725", 1725), Tone("2500", 2500),
      Tone("5000", 5000), Tone("10000", 10000), Tone("15000", 15000), Tone("20000", 20000),
      Tone("23000", 23000)}},
    {"UnplayableFrequenciesAreSilent",
     {Tone("1000", 1000), Silent("36"), Tone("1000", 1000), Silent("0"), Tone("1000", 1000),
      Silent("-66"), Tone("1000", 1000), Silent("24000"), Tone("1000", 1000), Silent("30000"),
      Tone("1000", 1000), Silent("32767"), Tone("1000", 1000), Silent("32768"), Tone("1000", 1000),
      Silent("-2147483648"), Tone("1000", 1000), Silent("2147483647"), {"37", 20, 0},
      Tone("1000", 1000)}},
    {"BurstLengths",
     {{"1000:5", 5, 0}, Silent("1000:0"), Silent("1000:-20"), Tone("1000", 1000),
      Silent("1000:-2147483648"), {"1000:40", 40, 1000}}},
    {"LongBurstIsCutTo100ms", {{"1000:2147483647", 100, 1000}}},
};

class ToneTicks : public ToneRecording, public ::testing::WithParamInterface<TToneCase> {};

TEST_P(ToneTicks, EachTickSoundsItsBurst) {
  const TToneCase& c = GetParam();
  QStringList args;
  std::vector<TTick> heard;
  std::vector<std::size_t> heardTick;
  for (std::size_t i = 0; i < c.Ticks.size(); ++i) {
    args << c.Ticks[i].Burst;
    if (c.Ticks[i].HeardMs > 0) {
      heard.push_back(c.Ticks[i]);
      heardTick.push_back(i);
    }
  }
  Record(args);
  if (HasFatalFailure()) return;

  ASSERT_EQ(FPlayMs.size(), c.Ticks.size());
  ASSERT_EQ(FBursts.size(), heard.size()) << Describe(FBursts);
  for (std::size_t i = 0; i < heard.size(); ++i) {
    SCOPED_TRACE("burst " + std::to_string(i) + " (" + heard[i].Burst + ")");
    const TBurst& burst = FBursts[i];
    EXPECT_NEAR(burst.OnsetMs - FBursts[0].OnsetMs, FPlayMs[heardTick[i]] - FPlayMs[heardTick[0]],
                OnsetToleranceMs);
    EXPECT_NEAR(burst.DurationMs, heard[i].HeardMs, DurationToleranceMs);
    if (heard[i].HeardHertz > 0) {
      EXPECT_NEAR(burst.Hertz, heard[i].HeardHertz, HertzTolerance);
    }
  }
  if (heard.size() > 1) {
    const double ticks = static_cast<double>(heardTick.back() - heardTick.front());
    const double callPeriod = (FPlayMs[heardTick.back()] - FPlayMs[heardTick.front()]) / ticks;
    EXPECT_NEAR((FBursts.back().OnsetMs - FBursts.front().OnsetMs) / ticks, callPeriod, PeriodToleranceMs);
  }
}

INSTANTIATE_TEST_SUITE_P(Tone, ToneTicks, ::testing::ValuesIn(ToneCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Ticks faster than the bursts: each burst waits for the one before it.
// They come a quarter of a burst apart: one asked for 60 % of a burst or
// more after the last is a late tick's, which a pause sets apart, and a busy
// machine's timer must not make these look like that.
TEST_F(ToneRecording, BurstThatArrivesDuringAnotherFollowsIt) {
  Record({"--tick", "5", "500", "1000", "2000"});
  if (HasFatalFailure()) return;
  ASSERT_EQ(FBursts.size(), 1u) << Describe(FBursts);
  const TBurst& tone = FBursts[0];
  EXPECT_NEAR(tone.DurationMs, 60, DurationToleranceMs);
  const double hertz[] = {500, 1000, 2000};
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(PeakFrequency(FClip, tone.OnsetMs + 20 * i + 3, 14), hertz[i], HertzTolerance) << i;
}

// Bursts arriving far faster than they play (or a sink that stalls) never
// pile up: at most 100 ms of tone waits.
TEST_F(ToneRecording, QueueOfWaitingBurstsIsBounded) {
  QStringList args{"--tick", "0"};
  for (int i = 0; i < 20; ++i) args << "1000";
  Record(args);
  if (HasFatalFailure()) return;
  ASSERT_EQ(FBursts.size(), 1u) << Describe(FBursts);
  EXPECT_NEAR(FBursts[0].DurationMs, 100, DurationToleranceMs);
  EXPECT_NEAR(FBursts[0].Hertz, 1000, HertzTolerance);
}

// A user-interface thread that stalls for three times the stream's buffer
// (a loaded machine, a slow paint) cuts no burst: the burst asked for just
// before the stall sounds whole and on time, the late tick's burst comes as
// late as the tick, and the rhythm goes on.
TEST_F(ToneRecording, StalledUserInterfaceCutsNoBurst) {
  constexpr std::size_t Ticks = 12;
  QStringList args{"--stall", "4:220"};
  for (std::size_t i = 0; i < Ticks; ++i) args << "1000";
  Record(args);
  if (HasFatalFailure()) return;
  ASSERT_EQ(FPlayMs.size(), Ticks);
  ASSERT_EQ(FBursts.size(), Ticks) << Describe(FBursts);
  ASSERT_GT(FPlayMs[5] - FPlayMs[4], 200);
  for (std::size_t i = 0; i < Ticks; ++i) {
    SCOPED_TRACE("burst " + std::to_string(i));
    EXPECT_NEAR(FBursts[i].DurationMs, 20, DurationToleranceMs);
    EXPECT_NEAR(FBursts[i].OnsetMs - FBursts[0].OnsetMs, FPlayMs[i] - FPlayMs[0], OnsetToleranceMs);
    EXPECT_NEAR(FBursts[i].Hertz, 1000, HertzTolerance);
  }
}

// Without an audio server the game goes on silently: the tone reports
// itself unavailable and every Play returns.
struct TNoServerCase {
  const char* Name;
  void (*Prepare)(QProcessEnvironment& environment, const QString& dir);
};

std::ostream& operator<<(std::ostream& out, const TNoServerCase& c) { return out << c.Name; }

const TNoServerCase NoServerCases[] = {
    {"UnreachableServer",
     [](QProcessEnvironment& environment, const QString& dir) {
       environment.insert("PULSE_SERVER", "unix:" + dir + "/no-such-socket");
     }},
    {"NoRuntimeDirectory",
     [](QProcessEnvironment& environment, const QString& dir) {
       environment.remove("PULSE_SERVER");
       environment.remove("XDG_RUNTIME_DIR");
       environment.remove("DISPLAY");
       environment.insert("HOME", dir);
       environment.insert("XDG_CONFIG_HOME", dir);
       // Never start a server of its own, as a desktop user's client would.
       QFile config(dir + "/client.conf");
       if (config.open(QIODevice::WriteOnly)) config.write("autospawn = no\n");
       environment.insert("PULSE_CLIENTCONFIG", config.fileName());
     }},
};

class ToneWithoutServer : public ::testing::TestWithParam<TNoServerCase> {};

TEST_P(ToneWithoutServer, IsSilentAndUnavailable) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  GetParam().Prepare(environment, dir.path());
  const TDriverRun run = RunDriver({"--wait", "0", "1000", "1000", "440", "1000:2147483647"}, environment);
  ASSERT_TRUE(run.Finished) << run.Output.toStdString();
  EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
  EXPECT_TRUE(run.Output.contains("available=0")) << run.Output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tone, ToneWithoutServer, ::testing::ValuesIn(NoServerCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The driver on the private server: after 200 ms, one 1000 Hz burst a tick
// for the given number of ticks.
bool StartTicking(QProcess& driver, const TPrivateServer& server, int ticks) {
  QStringList args{"--wait", "200"};
  for (int i = 0; i < ticks; ++i) args << "1000";
  driver.setProcessEnvironment(server.ClientEnvironment());
  driver.start(VORNASK_TONE_DRIVER, args);
  return driver.waitForStarted(DriverTimeoutMs);
}

// The server ends in the middle of a game: the tone falls silent, and the
// game goes on and ends normally.
TEST(ToneServerLoss, GameGoesOnSilently) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TPrivateServer server(dir.path());
  ASSERT_TRUE(server.Start());
  QProcess driver;
  ASSERT_TRUE(StartTicking(driver, server, 40));
  QThread::msleep(1000);
  server.Stop();
  ASSERT_TRUE(driver.waitForFinished(DriverTimeoutMs));
  const QString output = QString::fromLocal8Bit(driver.readAllStandardOutput());
  EXPECT_EQ(driver.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(driver.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("available=1")) << output.toStdString();
  EXPECT_TRUE(output.contains("available at end=0")) << output.toStdString();
}

// The server ends in the middle of a game and a new one starts a second
// later: the tone comes back within a few seconds, while the ticks go on.
TEST(ToneServerLoss, ToneComesBackWithANewServer) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TPrivateServer server(dir.path());
  ASSERT_TRUE(server.Start());
  constexpr int Ticks = 220;  // 11 s
  QProcess driver;
  ASSERT_TRUE(StartTicking(driver, server, Ticks));
  QThread::msleep(1000);
  server.Stop();
  QThread::msleep(1000);
  ASSERT_TRUE(server.Start());

  const QString wav = dir.filePath("restarted.wav");
  TAudioRecorder recorder(wav, server.Sink(), server.ClientEnvironment());
  QString error;
  ASSERT_TRUE(recorder.Start(error)) << error.toStdString();
  ASSERT_TRUE(driver.waitForFinished(DriverTimeoutMs));
  recorder.Stop();
  const QString output = QString::fromLocal8Bit(driver.readAllStandardOutput());
  EXPECT_EQ(driver.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("available at end=1")) << output.toStdString();

  const std::optional<TAudioClip> clip = ReadWav(wav);
  ASSERT_TRUE(clip.has_value());
  const std::vector<TBurst> bursts = FindBursts(*clip);
  // The recording starts about 4.5 s into the ticks; sound is back by 7.5 s.
  ASSERT_GE(bursts.size(), 40u) << Describe(bursts);
  for (std::size_t i = 1; i + 1 < bursts.size(); ++i) {
    SCOPED_TRACE("burst " + std::to_string(i));
    EXPECT_NEAR(bursts[i].DurationMs, 20, DurationToleranceMs);
    EXPECT_NEAR(bursts[i].Hertz, 1000, HertzTolerance);
  }
}

// While it plays, the desktop's sound settings show the stream as the
// game's, with the game's name and icon and a name of its own.
TEST(ToneStream, ShowsWhoseItIsAndWhatItIs) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TPrivateServer server(dir.path());
  ASSERT_TRUE(server.Start());
  QProcess driver;
  ASSERT_TRUE(StartTicking(driver, server, 40));
  QThread::msleep(800);
  QProcess pactl;
  pactl.setProcessEnvironment(server.ClientEnvironment());
  pactl.start("pactl", {"list", "sink-inputs"});
  ASSERT_TRUE(pactl.waitForFinished(DriverTimeoutMs));
  const QString inputs = QString::fromLocal8Bit(pactl.readAllStandardOutput());
  ASSERT_TRUE(driver.waitForFinished(DriverTimeoutMs));

  const char* const properties[] = {
      "media.role = \"game\"",
      "media.name = \"Game tone\"",
      "application.name = \"Vornask\"",
      "application.id = \"example.kelvadyne.Vornask\"",
      "application.icon_name = \"example.kelvadyne.Vornask\"",
  };
  EXPECT_EQ(inputs.count("Sink Input #"), 1) << inputs.toStdString();
  for (const char* property : properties)
    EXPECT_TRUE(inputs.contains(property)) << property << "\n" << inputs.toStdString();
}

}  // namespace
