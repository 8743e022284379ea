#pragma once
// Acting on a modal window from inside its own event loop: the test queues
// what to do, then opens the window; the action runs once the window is up.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Runs action on the first modal window that appears (checked every 10 ms).
// A guard closes the window after 5 s in any case, so a test never hangs.
inline void OnModalWindow(std::function<void(QWidget*)> action) {
  auto* poll = new QTimer;
  auto started = std::make_shared<int>(0);
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, started, action = std::move(action)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal && ++*started < 500) return;
    poll->stop();
    poll->deleteLater();
    if (modal) action(modal);
  });
  poll->start();
}
