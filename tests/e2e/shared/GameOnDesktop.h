#pragma once
// The fixtures of the end-to-end game tests: the real program on one
// desktop, launched with a private store and waiting at its title. The
// scenarios that hold on every desktop (GameScenarios.cpp) run once on each,
// as each desktop's test program instantiates them; a desktop's own cases
// derive from TGameOnDesktop with that desktop's harness.

#include "Desktop.h"

#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace e2e {

// A steady trail colour, so the trail can be found by its pixels; Custom
// with Medium's limits: no high-score prompt at the end of a game.
inline const QByteArray GameStore =
    "[GUI]\nLineColor=65280\nCycleColors=0\nSound=1\n"
    "[Level]\nLevel=0\nCustomVelocity=18\nCustomAcceleration=6\n";

class TGameOnDesktop : public ::testing::Test {
 protected:
  virtual TDesktop& Desktop() = 0;
  // The environment variable that names the desktop's server.
  virtual const char* DisplayVariable() const = 0;
  virtual QByteArray Store() const { return GameStore; }
  virtual QMap<QString, QString> Environment() const { return {}; }

  // Launches the program and waits for its title; the caption then shows
  // "READY", kept in Ready.
  void SetUp() override;
  void TearDown() override { Desktop().SaveScreenIfFailed(); }

  QImage Status() { return Desktop().Status(); }
  QImage Field() { return Desktop().Field(); }
  bool StatusLeaves(std::initializer_list<QImage> shown, QImage* now = nullptr) {
    return Desktop().StatusLeaves(shown, now);
  }
  bool StatusBecomes(const QImage& expected) { return Desktop().StatusBecomes(expected); }

  // Starts a game and sets the point drifting slowly right: a short push,
  // then none, so that it stays on the field for seconds however slowly the
  // test looks at the screen (a resumed game keeps its acceleration).
  // Returns the status caption showing "PLAYING".
  QImage StartMovingRight();
  // Esc until the title shows: a playing game pauses first, a crashed one
  // ends at once.
  void EndTheGame(const QImage& playing);
  void ExpectExitsCleanly();

  QImage Ready;  // the status caption showing "READY"
};

// A desktop for the scenarios of every desktop: its name in the tests'
// names, the variable that names its server, and how to make its harness.
struct TPlatform {
  const char* Name;
  const char* DisplayVariable;
  std::unique_ptr<TDesktop> (*Make)();
};

inline void PrintTo(const TPlatform& platform, std::ostream* out) { *out << platform.Name; }
inline std::string PlatformName(const ::testing::TestParamInfo<TPlatform>& info) { return info.param.Name; }

// A whole game, at the title when the test begins.
class GameScenario : public TGameOnDesktop, public ::testing::WithParamInterface<TPlatform> {
 protected:
  TDesktop& Desktop() override { return *FDesktop; }
  const char* DisplayVariable() const override { return GetParam().DisplayVariable; }

 private:
  std::unique_ptr<TDesktop> FDesktop = GetParam().Make();
};

// The program at a scale of 2, not yet launched.
class ScaledScenario : public ::testing::TestWithParam<TPlatform> {
 protected:
  void SetUp() override;
  void TearDown() override { Desktop->SaveScreenIfFailed(); }

  std::unique_ptr<TDesktop> Desktop = GetParam().Make();
};

}  // namespace e2e
