/*
 * Looks up the program's windows with command-line X tools and times key presses by sleeping
 * between the events it sends through FGame.
 */
#include "X11Desktop.h"

#include <QRegularExpression>
#include <QThread>

namespace e2e {

namespace {

void Sleep(std::chrono::milliseconds time) { QThread::msleep(static_cast<unsigned long>(time.count())); }

}  // namespace

std::optional<QRect> TX11Desktop::FindWindow(const QString& title) {
  // The title is escaped so that its punctuation matches literally, and anchored only at its
  // start.
  const QString window = ShownWindow(FGame.Pid(), "^" + QRegularExpression::escape(title));
  if (window.isEmpty()) return std::nullopt;
  // xwininfo, not xdotool: the latter doubles a window manager frame's offset.
  const TCommandResult r = RunCommand("xwininfo", {"-id", window});
  QMap<QString, int> values;
  // Each line splits at its first colon, so "  Width: 792" is stored as 792 under "Width"; a value
  // that is no plain number becomes 0.
  for (const QByteArray& line : r.Output.split('\n')) {
    const int colon = line.indexOf(':');
    if (colon > 0) values[QString::fromLatin1(line.left(colon).trimmed())] = line.mid(colon + 1).trimmed().toInt();
  }
  return QRect(values.value("Absolute upper-left X"), values.value("Absolute upper-left Y"), values.value("Width"),
               values.value("Height"));
}

void TX11Desktop::Hold(const QString& key, std::chrono::milliseconds time) {
  FGame.KeyDown(key);
  Sleep(time);
  FGame.KeyUp(key);
}

void TX11Desktop::KeysApart(const QString& first, std::chrono::milliseconds gap, const QString& second) {
  FGame.Key(first);
  Sleep(gap);
  FGame.Key(second);
}

}  // namespace e2e
