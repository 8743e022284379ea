#include "desktop/WindowBuffers.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstring>
#include <utility>

namespace {

constexpr const char* WaylandBuffers = "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION";
constexpr const char* X11SharedImages = "QT_XCB_NO_MITSHM";

bool ChoseWaylandBuffers = false;
bool ChoseX11Requests = false;
QtMessageHandler PreviousHandler = nullptr;
bool Quietened = false;

// Qt finds no buffer integration plugin by that name and says so, twice, on
// every start: that is the point, so those two lines are not shown.
void QuietAboutBuffers(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const bool aboutBuffers = type == QtWarningMsg && context.category &&
                            std::strcmp(context.category, "qt.qpa.wayland") == 0 &&
                            message.contains(QLatin1String("client buffer integration"));
  if (!aboutBuffers && PreviousHandler) PreviousHandler(type, context, message);
}

// Sets the variable unless the player did; true when it was set here.
bool ChooseUnlessSet(const char* variable, const QByteArray& value) {
  if (qEnvironmentVariableIsSet(variable)) return false;
  qputenv(variable, value);
  return true;
}

}  // namespace

void ChooseWindowBuffers() {
  ChoseX11Requests = ChooseUnlessSet(X11SharedImages, "1");
  ChoseWaylandBuffers = ChooseUnlessSet(WaylandBuffers, "shm");
  if (ChoseWaylandBuffers && !std::exchange(Quietened, true))
    PreviousHandler = qInstallMessageHandler(QuietAboutBuffers);
}

void KeepBufferChoicesToOurselves() {
  if (std::exchange(ChoseWaylandBuffers, false)) qunsetenv(WaylandBuffers);
  if (std::exchange(ChoseX11Requests, false)) qunsetenv(X11SharedImages);
}
