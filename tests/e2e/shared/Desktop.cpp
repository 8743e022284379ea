/*
 * Builds the waits and the combined click from the operations each desktop implements; a wait
 * looks at the screen afresh on each poll until its condition holds or the timeout ends.
 */
#include "Desktop.h"

#include "../Harness.h"

namespace e2e {

using namespace std::chrono_literals;

std::optional<QRect> TDesktop::WaitForWindow(const QString& title, std::chrono::milliseconds timeout) {
  std::optional<QRect> found;
  // Each poll overwrites found, so after a timeout it holds the last failed lookup, which is
  // empty.
  WaitUntil([&] { return (found = FindWindow(title)).has_value(); }, timeout, 100ms);
  return found;
}

bool TDesktop::WaitForNoWindow(const QString& title, std::chrono::milliseconds timeout) {
  return WaitUntil([&] { return !FindWindow(title); }, timeout, 100ms);
}

void TDesktop::ClickAt(QPoint client, int button) {
  PointerTo(client);
  Click(button);
}

bool TDesktop::StatusLeaves(std::initializer_list<QImage> shown, QImage* now, std::chrono::milliseconds timeout) {
  return WaitForAnotherPicture([this] { return Status(); }, shown, now, timeout);
}

bool TDesktop::StatusBecomes(const QImage& expected, std::chrono::milliseconds timeout) {
  return WaitUntil([&] { return Status() == expected; }, timeout);
}

}  // namespace e2e
