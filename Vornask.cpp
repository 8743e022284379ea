// Program entry: creates the main window, the settings dialog, the data
// module (which loads the store and puts the settings in force) and the
// high-score window, in this order; runs the event loop; and destroys them
// last-created first, so the data module saves while the dialog it saves
// from still exists. Every way out ends the event loop: "X", Esc on the
// title, the window manager's close, and the session's quit signals. When
// the display goes away, Qt ends the process itself; the data module saves
// then too (data/ExitSave.h).
#include "data/SignalQuit.h"
#include "data/dDM.h"
#include "data/fHiscores.h"
#include "data/fSettings.h"
#include "extras/Placement.h"
#include "extras/Resources.h"
#include "ui/FirstFrame.h"
#include "ui/FontSetUp.h"
#include "ui/ProcessStart.h"
#include "ui/WaylandBuffers.h"
#include "ui/WindowIcon.h"
#include "ui/fMain.h"

#include <QApplication>
#include <QFileInfo>

namespace {

int Run(int argc, char* argv[]) {
  PreferSharedMemoryBuffers();
  QApplication::setApplicationName(QStringLiteral("Vornask"));  // first: it names the cache
  const QString firstFrameFile = TFirstFrame::DefaultFile();
  // A start with no picture of the window kept needs the fonts for its first
  // frame; a start from the picture reads their configuration once that is
  // on screen, and a thread at work beside it would only slow it down.
  if (!QFileInfo::exists(firstFrameFile)) StartFontConfiguration();
  QApplication app(argc, argv);
  // No display name: Qt would append it to every window's title.
  // Ties the windows to the installed desktop entry (the app id on Wayland).
  QGuiApplication::setDesktopFileName(QStringLiteral("example.kelvadyne.Vornask"));
  InitResources();
  TSignalQuit signalQuit;

  FormMain = new TFormMain(nullptr, firstFrameFile);
  FormSettings = new TFormSettings(FormMain);
  DM = new TDM(*FormSettings, *FormMain);
  FormHiscores = new TFormHiscores(*FormMain, FormMain);
  // The icon goes to the window once its first picture is on screen: the
  // larger pictures take a while to decode and to send to the display.
  QObject::connect(FormMain, &TFormMain::FirstFrameShown, FormMain, LoadWindowIcon);

  CenterOnScreen(FormMain);  // on a screen too small for it, its status bar stays in sight
  FormMain->show();
  KeepBufferChoiceToOurselves();
  const int result = QApplication::exec();
  // The save that follows can take a while on a large store: the window
  // goes first, so it never sits there looking hung.
  FormMain->hide();

  delete FormHiscores;
  FormHiscores = nullptr;
  delete DM;
  DM = nullptr;
  delete FormSettings;
  FormSettings = nullptr;
  delete FormMain;
  FormMain = nullptr;
  return result;
}

}  // namespace

int main(int argc, char* argv[]) {
  PrepareProcess();
  return Run(argc, argv);
}
