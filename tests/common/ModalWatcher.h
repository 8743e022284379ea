#pragma once
// Acts on the next modal window from inside its modal loop: the code under
// test runs exec(), and the watcher's action inspects and closes the window.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

class TModalWatcher {
 public:
  explicit TModalWatcher(std::function<void(QWidget*)> act) : FAct(std::move(act)) {
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
    FTimer.start(5);
  }

  // The action ran on a modal window.
  bool Ran() const { return FRan; }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
      if (++FPolls > 2000) FTimer.stop();  // nothing came up: give up, the test sees !Ran()
      return;
    }
    FTimer.stop();
    FRan = true;
    FAct(modal);
    // An action cut short by a failed assertion must not leave the test hanging.
    if (modal == QApplication::activeModalWidget() && modal->isVisible()) {
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
      else modal->close();
    }
  }

  std::function<void(QWidget*)> FAct;
  QTimer FTimer;
  int FPolls = 0;
  bool FRan = false;
};
