#include "desktop/ModalGuard.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

class TModalGuard : public QObject {
 public:
  explicit TModalGuard(QWidget* window) : QObject(window), FWindow(window) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == FWindow && event->type() == QEvent::WindowActivate) BringBack(QApplication::activeModalWidget());
    return false;
  }

 private:
  void BringBack(QWidget* modal) {
    if (!modal || modal == FWindow || !modal->isVisible()) return;
    // QWidget's own hide and show, past a dialog's, which would end its
    // modal loop: the dialog stays open, with its focus and its place.
    modal->QWidget::setVisible(false);
    modal->QWidget::setVisible(true);
  }

  QWidget* FWindow;
};

bool Wayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace

void KeepModalWindowsOver(QWidget* window) {
  if (Wayland()) new TModalGuard(window);
}
