#include "desktop/Placement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

bool IsMainWindowCandidate(const QWidget* w) {
  return w && w->isVisible() && w->windowType() == Qt::Window;
}

// Inside the area when it fits, else aligned to the start or the end of it.
int PlaceOnAxis(int start, int length, int areaStart, int areaLength, bool keepEnd) {
  if (length <= areaLength) return std::clamp(start, areaStart, areaStart + areaLength - length);
  return keepEnd ? areaStart + areaLength - length : areaStart;
}

QRect KeptOn(const QRect& rect, const QRect& area, Qt::Alignment keep) {
  return QRect(QPoint(PlaceOnAxis(rect.x(), rect.width(), area.x(), area.width(), keep.testFlag(Qt::AlignRight)),
                      PlaceOnAxis(rect.y(), rect.height(), area.y(), area.height(), keep.testFlag(Qt::AlignBottom))),
               rect.size());
}

QRect Centred(const QSize& size, const QRect& over) {
  return QRect(QPoint(over.x() + (over.width() - size.width()) / 2, over.y() + (over.height() - size.height()) / 2),
               size);
}

QRect AvailableAreaAt(const QPoint& point) {
  const QScreen* screen = QGuiApplication::screenAt(point);
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

// The window manager reports a window's frame only once it has framed it,
// and it may have placed the window after rules of its own (openbox puts
// the top of a dialog on the screen, whatever the dialog's size). At the
// first exposure both are known: the framed window is placed again.
class TFrameKeeper : public QObject {
 public:
  static constexpr const char* Name = "FrameKeeper";

  TFrameKeeper(QWidget* window, const QRect& over, Qt::Alignment keep)
      : QObject(window), FWindow(window), FOver(over), FKeep(keep) {
    setObjectName(Name);
    if (window->windowHandle())
      window->windowHandle()->installEventFilter(this);
    else
      window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    QWindow* handle = FWindow->windowHandle();
    if (watched == FWindow && event->type() == QEvent::Show && handle) {
      FWindow->removeEventFilter(this);
      handle->installEventFilter(this);
    } else if (watched == handle && event->type() == QEvent::Expose && handle->isExposed()) {
      handle->removeEventFilter(this);
      PlaceFramed();
      deleteLater();
    }
    return false;
  }

 private:
  void PlaceFramed() {
    // A Wayland client cannot place its windows; the compositor does.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
    const QRect client = FWindow->geometry();
    const QRect outer = FWindow->frameGeometry();
    const QMargins frame(client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
                         outer.bottom() - client.bottom());
    const QRect framed =
        KeptOn(Centred(client.size(), FOver).marginsAdded(frame), AvailableAreaAt(FOver.center()), FKeep);
    const QRect wanted = framed.marginsRemoved(frame);
    if (wanted != client) FWindow->setGeometry(wanted);
  }

  QWidget* FWindow;
  QRect FOver;
  Qt::Alignment FKeep;
};

// Centres the window each time it is shown.
class TShowCentrer : public QObject {
 public:
  TShowCentrer(QWidget* window, Qt::Alignment keep) : QObject(window), FWindow(window), FKeep(keep) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == FWindow && event->type() == QEvent::Show && !event->spontaneous())
      CenterOnScreen(FWindow, FKeep);
    return false;
  }

 private:
  QWidget* FWindow;
  Qt::Alignment FKeep;
};

void PlaceCentred(QWidget* window, const QRect& over, Qt::Alignment keep) {
  if (!over.isValid()) return;
  const QRect available = AvailableAreaAt(over.center());
  // The client area's own geometry: the window manager keeps its frame
  // around it instead of guessing where the frame goes.
  window->setGeometry(CentredPlace(window->size(), over, available.isValid() ? available : over, keep));
  delete window->findChild<QObject*>(TFrameKeeper::Name, Qt::FindDirectChildrenOnly);  // an earlier placement's
  new TFrameKeeper(window, over, keep);
}

}  // namespace

QWidget* MainWindow() {
  if (QWidget* active = QApplication::activeWindow(); IsMainWindowCandidate(active)) return active;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (IsMainWindowCandidate(w)) return w;
  return nullptr;
}

QRect AvailableArea(const QWidget* mainWindow) {
  if (mainWindow) return AvailableAreaAt(mainWindow->geometry().center());
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

QRect CentredPlace(const QSize& size, const QRect& over, const QRect& available, Qt::Alignment keep) {
  return KeptOn(Centred(size, over), available, keep);
}

void CenterOver(QWidget* window, const QWidget* mainWindow, Qt::Alignment keep) {
  if (!mainWindow) {
    CenterOnScreen(window, keep);
    return;
  }
  PlaceCentred(window, mainWindow->geometry(), keep);
}

void CenterOnScreen(QWidget* window, Qt::Alignment keep) {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    PlaceCentred(window, screen->availableGeometry(), keep);
}

void CenterOnScreenWhenShown(QWidget* window, Qt::Alignment keep) { new TShowCentrer(window, keep); }
