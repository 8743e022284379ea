// The main window loads the tone's module once its first picture is on
// screen, never before: the first frame does not wait for the audio library.
#include "tone/Tone.h"
#include "ui/fMain.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ToneModulePlaces, TheMainWindowLoadsItOnceItsFirstPictureIsShown) {
  TFormMain form;
  QCoreApplication::processEvents();
  EXPECT_FALSE(form.FTone->Ready());  // nothing while the window is not on screen
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QDeadlineTimer deadline(5000);
  while (!form.FTone->Ready() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_TRUE(form.FTone->Ready());
}

}  // namespace
