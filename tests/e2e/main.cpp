// End-to-end tests: the real program under the X server and PulseAudio that
// scripts/services.sh starts (DISPLAY and PULSE_SERVER come from there).
#include "../common/Language.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
  SpeakEnglish();  // the game they start inherits it
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
