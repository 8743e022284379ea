// Program entry: creates the main window, the settings dialog, the data
// module (which loads the store and puts the settings in force) and the
// high-score window, in this order; hands the main window the windows its
// captions open, which are built on top of it; runs the event loop; and
// destroys them last-created first, so the data module saves while the
// dialog it saves from still exists. Every way out ends the event loop:
// "X", Esc on the title, the window manager's close, and the session's quit
// signals. When the display goes away, Qt ends the process itself; the data
// module saves then too (data/ExitSave.h).
#include "data/dDM.h"
#include "data/fHiscores.h"
#include "data/fSettings.h"
#include "desktop/Language.h"
#include "desktop/ModalGuard.h"
#include "desktop/Placement.h"
#include "desktop/ProcessStart.h"
#include "desktop/Resources.h"
#include "desktop/SignalQuit.h"
#include "desktop/WindowBuffers.h"
#include "desktop/WindowIcon.h"
#include "extras/fAbout.h"
#include "extras/fHelp.h"
#include "ui/fMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// Earlier versions kept a picture of the window in the program's cache
// folder, which nothing reads any more. Removed by name: a link there goes,
// not what it points to, and nothing there is opened. The folder goes with
// it when that leaves it empty.
void RemoveOldFirstFrame() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  if (QFile::remove(folder + QStringLiteral("/first-frame"))) QDir().rmdir(folder);
}

int Run(int argc, char* argv[]) {
  ChooseWindowBuffers();
  QApplication::setApplicationName(QStringLiteral("Vornask"));
  QApplication app(argc, argv);
  LoadTranslations(app);
  // No display name: Qt would append it to every window's title.
  // Ties the windows to the installed desktop entry (the app id on Wayland).
  QGuiApplication::setDesktopFileName(QStringLiteral("example.kelvadyne.Vornask"));
  InitResources();
  TSignalQuit signalQuit;

  FormMain = new TFormMain;
  FormSettings = new TFormSettings(*FormMain, FormMain);
  DM = new TDM(*FormSettings, *FormMain);
  FormHiscores = new TFormHiscores(*FormMain, FormMain);
  FormHiscores->SaveEntry = [] { DM->Save(); };
  FormMain->SetOpeners({.Settings = [] { FormSettings->exec(); },
                        .Hiscores = FormHiscores,
                        .About = ShowAbout,
                        .Help = ShowHelp});
  // Once the window's first picture is on screen: the larger pictures take a
  // while to decode and to send to the display.
  QObject::connect(FormMain, &TFormMain::FirstFrameShown, FormMain, [] {
    SetWindowIcon();
    RemoveOldFirstFrame();
  });

  KeepModalWindowsOver(FormMain);
  CenterOnScreen(FormMain);  // on a screen too small for it, its status bar stays in sight
  FormMain->show();
  KeepBufferChoicesToOurselves();
  const int result = QApplication::exec();
  // The save that follows can take a while on a large store: the window
  // goes first, so it never sits there looking hung.
  FormMain->hide();
  FormMain->SetOpeners({});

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
