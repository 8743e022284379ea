#pragma once
// Acting on a modal window from inside its own event loop: the test queues
// what to do, then opens the window; the action runs once the window is up.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Runs action on the first modal window of type T that is up (checked every
// 10 ms). After 5 s it gives up and closes whatever modal window is up, so
// a test that goes wrong fails instead of hanging.
template <typename T = QWidget>
void OnModal(std::function<void(T*)> action) {
  auto* poll = new QTimer;
  auto ticks = std::make_shared<int>(0);
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, ticks, action = std::move(action)] {
    QWidget* modal = QApplication::activeModalWidget();
    T* wanted = qobject_cast<T*>(modal);
    if (!wanted && ++*ticks < 500) return;
    poll->stop();
    poll->deleteLater();
    if (wanted)
      action(wanted);
    else if (modal)
      modal->close();
  });
  poll->start();
}

inline void OnModalWindow(std::function<void(QWidget*)> action) { OnModal<QWidget>(std::move(action)); }

// While it lives, closes any modal window that comes up and counts them.
class TModalGuard {
 public:
  TModalGuard() {
    FTimer.setInterval(10);
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        ++Closed;
        modal->close();
      }
    });
    FTimer.start();
  }
  int Closed = 0;

 private:
  QTimer FTimer;
};
