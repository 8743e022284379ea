// Wayland end-to-end tests: the real program under the headless sway that
// scripts/wayland-services.sh starts. The compositor's sockets come as
// VORNASK_WAYLAND_DISPLAY and VORNASK_SWAYSOCK, so that the X11 tests keep
// running on X11; here they become WAYLAND_DISPLAY and SWAYSOCK for the
// program, wtype, grim, swaymsg and the pointer tool.
#include "../common/Language.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
  SpeakEnglish();  // the game they start inherits it
  if (qEnvironmentVariableIsSet("VORNASK_WAYLAND_DISPLAY")) {
    qputenv("WAYLAND_DISPLAY", qgetenv("VORNASK_WAYLAND_DISPLAY"));
    qputenv("SWAYSOCK", qgetenv("VORNASK_SWAYSOCK"));
  }
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
