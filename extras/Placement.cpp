/*
 * Finds the main window and centres another widget over it, or over the primary screen's available
 * area.
 */
#include "extras/Placement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace {

bool IsMainWindowCandidate(const QWidget* w) {
  return w && w->isVisible() && w->windowType() == Qt::Window;
}

}  // namespace

QWidget* MainWindow() {
  if (QWidget* active = QApplication::activeWindow(); IsMainWindowCandidate(active)) return active;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (IsMainWindowCandidate(w)) return w;
  return nullptr;
}

void CenterOver(QWidget* window, const QWidget* mainWindow) {
  QRect area;
  if (mainWindow) {
    area = mainWindow->geometry();
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  } else {
    return;
  }
  const QSize size = window->size();
  // With an area 800 wide at x 100, a window 300 wide lands at 100 + 250 = 350; a larger window
  // begins left of the area.
  window->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}
