#include "data/ExitSave.h"

#include "desktop/ErrorReport.h"

#include <QCoreApplication>
#include <QString>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>

namespace {

std::recursive_mutex SaveLock;
std::function<void()> PendingSave;
std::atomic<bool> Saved = false;
QtMessageHandler PreviousHandler = nullptr;

void SaveOnThisThread() {
  const std::lock_guard lock(SaveLock);
  if (std::function<void()> save = std::exchange(PendingSave, {})) {
    SetErrorReporter([](const QString& message) {
      std::fprintf(stderr, "Vornask: %s\n", message.toLocal8Bit().constData());
    });
    save();
  }
  Saved = true;
}

// The save reads the settings dialog's controls, which belong to the
// user-interface thread. Another thread that sees the display go asks that
// thread and waits a while, since the process ends when it returns.
void SaveNow() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() == app->thread()) {
    SaveOnThisThread();
    return;
  }
  QMetaObject::invokeMethod(app, SaveOnThisThread, Qt::QueuedConnection);
  for (int i = 0; i < 300 && !Saved; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void AtExit() { SaveNow(); }

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (PreviousHandler) PreviousHandler(type, context, message);
  if (type == QtWarningMsg && message.startsWith(u"The Wayland connection")) SaveNow();
}

}  // namespace

void SaveWhenTheProcessEnds(std::function<void()> save) {
  [[maybe_unused]] static const bool installed = [] {
    std::atexit(AtExit);
    PreviousHandler = qInstallMessageHandler(OnMessage);
    return true;
  }();
  const std::lock_guard lock(SaveLock);
  PendingSave = std::move(save);
  Saved = false;
}
