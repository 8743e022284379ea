// The main window loads the tone's module only for a game that sounds: when
// a game starts with sound on, or with the first burst after F2 turns the
// sound on. A window that shows its title, or plays silent games, never
// loads the audio library.
#include "core/Keys.h"
#include "tone/Tone.h"
#include "ui/fMain.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ToneModuleLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    Form.FSound = false;
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    QTest::qWait(200);  // the first frame and what follows it
  }

  // Runs the window's ticks for a while.
  void Tick(int milliseconds) { QTest::qWait(milliseconds); }

  TFormMain Form;
};

TEST_F(ToneModuleLoad, NotForTheTitleNorASilentGame) {
  EXPECT_FALSE(Form.FTone->Ready());
  Form.FormKeyDown(vkSpace);
  Tick(200);
  EXPECT_EQ(Form.FState, gsPlaying);
  EXPECT_FALSE(Form.FTone->Ready());
}

TEST_F(ToneModuleLoad, WhenAGameStartsWithSoundOn) {
  Form.FSound = true;
  Form.FormKeyDown(vkSpace);
  EXPECT_TRUE(Form.FTone->Ready()) << "loaded before the first tick";
}

TEST_F(ToneModuleLoad, WithTheFirstBurstAfterF2TurnsTheSoundOn) {
  Form.FormKeyDown(vkSpace);
  Tick(120);
  EXPECT_FALSE(Form.FTone->Ready());
  Form.FormKeyDown(vkF2);
  Tick(120);
  EXPECT_TRUE(Form.FTone->Ready());
}

}  // namespace
