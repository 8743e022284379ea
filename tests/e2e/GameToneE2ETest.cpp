// The real program's tick tone as the audio server hears it: a game plays
// on the test server's null sink while parec records it, and the recording
// is measured afterwards. The point first rests at the centre (a steady
// 1000 Hz), F2 silences the tone and brings it back, then the point is
// steered to the right and the pitch rises with it.

#include "AudioAnalysis.h"
#include "AudioRecorder.h"
#include "Harness.h"
#include "PrivateAudioServer.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using e2e::TVornask;
using e2e::WaitUntil;

constexpr double TickMs = 50;
constexpr double BurstMs = 20;
constexpr double CentreHertz = 1000;
constexpr double HertzTolerance = 3;
constexpr double BurstToleranceMs = 2;
// The median distance of the onsets is the tick's period; a tone that made
// the tick wait for it would stretch it.
constexpr double MedianPeriodToleranceMs = 1.5;
// Any single onset may come this much early or late against its neighbour
// on a loaded machine; a lost tick (100 ms) or two bursts on top of each
// other (0 ms) lie beyond.
constexpr double PeriodSpreadMs = 25;
// A pause in the bursts this long is the sound switched off.
constexpr double SilenceMs = 3 * TickMs;
// Times of the keys, read on the test's clock, against the recording.
constexpr double KeyLatencyMs = 2 * TickMs;

// Store: a steady trail colour, sound on, Custom (no high-score prompt) with
// the smallest limits, so the steered point cannot reach the field's edge.
// Each tick of the steered point then moves it 6 pixels to the right (the
// velocity 5 plus the acceleration 1, before the clamp), and the pitch,
// 873 + x - y on this field, rises by as much.
constexpr int MaxVelocity = 5;
constexpr int MaxAcceleration = 1;
using e2e::Lime;
const QRect FieldArea(0, 34, 792, 539);
constexpr int StartX = 396;
constexpr int StartY = 269;

// How long each part of the game lasts.
constexpr unsigned long CentreMs = 1500;
constexpr unsigned long SoundOffMs = 600;
constexpr unsigned long SoundOnMs = 600;
constexpr unsigned long HoldRightMs = 200;
constexpr unsigned long SteeredMs = 1000;
// For the last burst to come out of the stream before the capture ends.
constexpr unsigned long DrainMs = 300;
// The start of a capture on a sink that already plays, which repeats some of it.
constexpr double CaptureSettleMs = 500;

// The bursts in stretches without a silence between them.
std::vector<std::vector<TBurst>> SplitAtSilences(const std::vector<TBurst>& bursts) {
  std::vector<std::vector<TBurst>> runs;
  for (std::size_t i = 0; i < bursts.size(); ++i) {
    if (i == 0 || bursts[i].OnsetMs - bursts[i - 1].OnsetMs > SilenceMs) runs.emplace_back();
    runs.back().push_back(bursts[i]);
  }
  return runs;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

std::vector<double> Periods(const std::vector<TBurst>& run) {
  std::vector<double> periods;
  for (std::size_t i = 1; i < run.size(); ++i) periods.push_back(run[i].OnsetMs - run[i - 1].OnsetMs);
  return periods;
}

// One 20 ms burst per 50 ms tick, none lost, none late, none doubled.
void ExpectOneBurstPerTick(const std::vector<TBurst>& run) {
  for (std::size_t i = 0; i < run.size(); ++i)
    EXPECT_NEAR(run[i].DurationMs, BurstMs, BurstToleranceMs) << "burst " << i << " at " << run[i].OnsetMs;
  const std::vector<double> periods = Periods(run);
  EXPECT_NEAR(Median(periods), TickMs, MedianPeriodToleranceMs);
  for (std::size_t i = 0; i < periods.size(); ++i)
    EXPECT_NEAR(periods[i], TickMs, PeriodSpreadMs) << "before burst " << i + 1 << " at " << run[i + 1].OnsetMs;
}

// Median, least and largest of one measure of the bursts, or of the
// distances of their onsets when no measure is given.
std::string Summary(const std::vector<TBurst>& run, double TBurst::*measure) {
  std::vector<double> values;
  if (measure) {
    for (const TBurst& b : run) values.push_back(b.*measure);
  } else {
    values = Periods(run);
  }
  if (values.empty()) return "none";
  const auto [least, largest] = std::minmax_element(values.begin(), values.end());
  return std::to_string(Median(values)) + " (" + std::to_string(*least) + " .. " + std::to_string(*largest) +
         ", " + std::to_string(values.size()) + ")";
}

// The rightmost pixel of the trail on the start row, in field coordinates.
int TrailEnd(const QImage& field) {
  int end = -1;
  for (int x = 0; x < field.width(); ++x)
    if ((field.pixel(x, StartY) & 0xFFFFFF) == Lime) end = x;
  return end;
}

class GameToneE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "needs the X server of scripts/services.sh";
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("PULSE_SERVER")) << "needs the PulseAudio of scripts/services.sh";
    ASSERT_TRUE(FDir.isValid());
    Game.WriteStore(QStringLiteral("[GUI]\nLineColor=65280\nCycleColors=0\nSound=1\n"
                                   "[Level]\nLevel=0\nCustomVelocity=%1\nCustomAcceleration=%2\n")
                        .arg(MaxVelocity)
                        .arg(MaxAcceleration)
                        .toLatin1());
    ASSERT_TRUE(Game.Launch()) << Game.ErrorOutput().toStdString();
    Game.MouseMove({1, 1});  // off the window: no steering by the mouse
    ASSERT_TRUE(TitleShows());
  }

  bool TitleShows() {  // the left side of the title's white frame
    return WaitUntil([&] { return (Game.Grab(FieldArea).pixel(100, 250) & 0xFFFFFF) == 0xFFFFFF; }, 10s);
  }

  double Now() const { return static_cast<double>(FClock.nsecsElapsed()) / 1e6; }

  QTemporaryDir FDir;
  TVornask Game;
  QElapsedTimer FClock;
};

TEST_F(GameToneE2E, ToneFollowsTheTickTheSoundKeyAndThePoint) {
  const QString wav = FDir.filePath("game.wav");
  TAudioRecorder recorder(wav);
  QString error;
  ASSERT_TRUE(recorder.Start(error)) << error.toStdString();

  FClock.start();
  Game.Key("space");
  const double started = Now();
  QThread::msleep(CentreMs);
  Game.Key("F2");
  const double soundOff = Now();
  QThread::msleep(SoundOffMs);
  Game.Key("F2");
  const double soundOn = Now();
  QThread::msleep(SoundOnMs);
  Game.KeyDown("Right");
  const double steered = Now();
  QThread::msleep(HoldRightMs);
  Game.KeyUp("Right");
  QThread::msleep(SteeredMs);
  Game.Key("Escape");  // pauses: the point stays where its last tone was
  QThread::msleep(DrainMs);
  recorder.Stop();
  const int trailEnd = TrailEnd(Game.Grab(FieldArea));

  Game.Key("Escape");  // ends the game
  ASSERT_TRUE(TitleShows());
  Game.Key("Escape");  // quits
  ASSERT_TRUE(Game.WaitForExit(10s));
  const std::string errors = Game.ErrorOutput().toStdString();
  EXPECT_EQ(Game.ExitStatus(), QProcess::NormalExit) << errors;
  EXPECT_EQ(Game.ExitCode(), 0) << errors;

  const std::optional<TAudioClip> clip = ReadWav(wav);
  ASSERT_TRUE(clip.has_value());
  ASSERT_EQ(clip->SampleRate, TAudioRecorder::SampleRate);
  const std::vector<TBurst> bursts = FindBursts(*clip);
  const std::vector<std::vector<TBurst>> runs = SplitAtSilences(bursts);
  // Sound on from the first tick, off after the first F2, on after the second.
  ASSERT_EQ(runs.size(), 2u) << Describe(bursts);
  const std::vector<TBurst>& centre = runs[0];
  const std::vector<TBurst>& resumed = runs[1];

  {
    SCOPED_TRACE("the point at the centre");
    EXPECT_NEAR(static_cast<double>(centre.size()), (soundOff - started) / TickMs, KeyLatencyMs / TickMs);
    for (std::size_t i = 0; i < centre.size(); ++i)
      EXPECT_NEAR(centre[i].Hertz, CentreHertz, HertzTolerance) << "burst " << i;
    ExpectOneBurstPerTick(centre);
  }
  {
    SCOPED_TRACE("sound off, then on again");
    // From the last tone before the first F2 to the first after the second.
    const double silence = resumed.front().OnsetMs - centre.back().OnsetMs;
    EXPECT_NEAR(silence, soundOn - soundOff + TickMs / 2, TickMs / 2 + KeyLatencyMs);
    ExpectOneBurstPerTick(resumed);
  }
  {
    SCOPED_TRACE("the point steered to the right");
    // Still at the centre until Right.
    const auto before = static_cast<std::size_t>(std::max(0.0, (steered - soundOn - KeyLatencyMs) / TickMs));
    ASSERT_GT(resumed.size(), before + 10);
    for (std::size_t i = 0; i < before; ++i)
      EXPECT_NEAR(resumed[i].Hertz, CentreHertz, HertzTolerance) << "burst " << i;
    // Never falling, and rising by the 6 pixels a tick moves the point.
    for (std::size_t i = 1; i < resumed.size(); ++i)
      EXPECT_GE(resumed[i].Hertz, resumed[i - 1].Hertz - HertzTolerance) << "burst " << i;
    constexpr std::size_t Steps = 8;
    const double last = resumed.back().Hertz;
    const double step = (last - resumed[resumed.size() - 1 - Steps].Hertz) / Steps;
    EXPECT_NEAR(step, MaxVelocity + MaxAcceleration, 2 * HertzTolerance / Steps + 0.25);
    // The last tone's pitch is 873 + x - y for the point where the trail ends
    // (its round end reaches one pixel beyond the point); y never changed.
    ASSERT_GT(trailEnd, StartX + 50);
    EXPECT_NEAR(last, 873 + (trailEnd - 1) - StartY, HertzTolerance + 1);
  }

  std::cout << "centre: " << Summary(centre, &TBurst::Hertz) << " Hz; bursts: "
            << Summary(bursts, &TBurst::DurationMs) << " ms; periods: " << Summary(centre, nullptr) << " / "
            << Summary(resumed, nullptr) << " ms; silence " << resumed.front().OnsetMs - centre.back().OnsetMs
            << " ms for F2 keys " << soundOn - soundOff << " ms apart; last tone " << resumed.back().Hertz
            << " Hz, trail end x " << trailEnd << '\n';
  if (HasFailure()) std::cout << Describe(bursts);
}

// The audio server ends during a game and a new one starts a second later:
// the game plays on silently, and its tone comes back by itself.
TEST_F(GameToneE2E, ToneComesBackWhenTheAudioServerRestarts) {
  Game.Key("Escape");  // this test's game runs on a server of its own
  ASSERT_TRUE(Game.WaitForExit(10s));
  TPrivateServer server(FDir.filePath("audio"));
  ASSERT_TRUE(server.Start());
  const QProcessEnvironment client = server.ClientEnvironment();
  TVornask game;
  game.WriteStore("[GUI]\nSound=1\n[Level]\nLevel=0\nCustomVelocity=5\nCustomAcceleration=1\n");
  ASSERT_TRUE(game.Launch({{"PULSE_SERVER", client.value("PULSE_SERVER")}})) << game.ErrorOutput().toStdString();
  game.MouseMove({1, 1});
  game.Key("space");
  QThread::msleep(1000);
  server.Stop();
  QThread::msleep(1000);
  ASSERT_TRUE(server.Start());

  const QString wav = FDir.filePath("restarted.wav");
  TAudioRecorder recorder(wav, server.Sink(), client);
  QString error;
  ASSERT_TRUE(recorder.Start(error)) << error.toStdString();
  QThread::msleep(5000);
  recorder.Stop();
  game.Key("Escape");  // pauses
  game.Key("Escape");  // ends the game
  game.Key("Escape");  // quits
  ASSERT_TRUE(game.WaitForExit(10s));
  EXPECT_EQ(game.ExitStatus(), QProcess::NormalExit);
  EXPECT_EQ(game.ExitCode(), 0);

  const std::optional<TAudioClip> clip = ReadWav(wav);
  ASSERT_TRUE(clip.has_value());
  // A capture that begins while the sink already plays a stream repeats a
  // few hundred milliseconds of it, 25 ms apart, whatever the stream is:
  // the sink renders them anew for the capture's shorter latency. The
  // recording counts from after that.
  std::vector<TBurst> bursts = FindBursts(*clip);
  std::erase_if(bursts, [](const TBurst& burst) { return burst.OnsetMs < CaptureSettleMs; });
  // About 4.5 s after the game started the recording begins; the tone is
  // back within a few seconds of the new server.
  ASSERT_GE(bursts.size(), 30u) << Describe(bursts);
  for (std::size_t i = 1; i + 1 < bursts.size(); ++i)
    EXPECT_NEAR(bursts[i].Hertz, CentreHertz, HertzTolerance) << "burst " << i;
  ExpectOneBurstPerTick({bursts.begin() + 1, bursts.end() - 1});
  if (HasFailure()) std::cout << Describe(bursts);
}

}  // namespace
