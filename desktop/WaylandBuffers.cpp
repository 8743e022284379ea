#include "desktop/WaylandBuffers.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstring>

namespace {

constexpr const char* Variable = "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION";

bool ChoseShm = false;
QtMessageHandler PreviousHandler = nullptr;

// Qt finds no buffer integration plugin by that name and says so, twice, on
// every start: that is the point, so those two lines are not shown.
void QuietAboutBuffers(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const bool aboutBuffers = type == QtWarningMsg && context.category &&
                            std::strcmp(context.category, "qt.qpa.wayland") == 0 &&
                            message.contains(QLatin1String("client buffer integration"));
  if (!aboutBuffers && PreviousHandler) PreviousHandler(type, context, message);
}

}  // namespace

void PreferSharedMemoryBuffers() {
  if (qEnvironmentVariableIsSet(Variable)) return;
  qputenv(Variable, "shm");
  ChoseShm = true;
  PreviousHandler = qInstallMessageHandler(QuietAboutBuffers);
}

void KeepBufferChoiceToOurselves() {
  if (ChoseShm) qunsetenv(Variable);
}
