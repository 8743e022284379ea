// Widget tests run on the offscreen platform unless told otherwise, with the
// store and the cache pointed at private directories so the user's own is never touched,
// and without an audio server, in English.
#include "tests/common/Language.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char* argv[]) {
  SpeakEnglish();
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QTemporaryDir config;
  setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
  QTemporaryDir cache;
  setenv("XDG_CACHE_HOME", cache.path().toLocal8Bit().constData(), 1);
  // Widget tests never listen to the tone: the tone module finds no audio
  // server and stays silent: these tests play nothing into the test run's
  // PulseAudio, where the end-to-end tests record the game's tone.
  QTemporaryDir noAudio;
  setenv("PULSE_SERVER", ("unix:" + noAudio.filePath("no-server")).toLocal8Bit().constData(), 1);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Vornask");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
