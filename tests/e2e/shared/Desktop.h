#pragma once
// One desktop the real program runs on, as the scenarios that hold on every
// desktop drive it: the X server with its window manager, or a Wayland
// compositor. Each desktop sends keys and moves the pointer its own way;
// the scenarios see only this.

#include <QImage>
#include <QMap>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>

#include <chrono>
#include <initializer_list>
#include <optional>

namespace e2e {

// Client-area rectangles of the main window.
inline const QRect StatusArea(300, 0, 192, 33);  // the status caption, whatever its text
inline const QRect FieldArea(0, 34, 792, 539);
constexpr QPoint FieldCentre(396, 34 + 269);
constexpr QSize MainWindowSize(792, 573);

class TDesktop {
 public:
  TDesktop() = default;
  virtual ~TDesktop() = default;  // kills the program if it still runs
  TDesktop(const TDesktop&) = delete;
  TDesktop& operator=(const TDesktop&) = delete;

  // The program's private store file, to be written before Launch.
  virtual void WriteStore(const QByteArray& ini) = 0;
  // Starts the program with extra environment variables and waits until
  // its main window is shown; false if it did not appear.
  virtual bool Launch(const QMap<QString, QString>& environment = {}) = 0;
  // The same with everything drawn at a scale of 2, as this desktop sets
  // one: in device pixels twice the window's layout size.
  virtual bool LaunchAtScaleTwo() = 0;
  virtual qint64 Pid() const = 0;

  // The main window on the screen, read from the server: in layout pixels,
  // and in the device pixels of Screenshot.
  virtual QRect Geometry() = 0;
  virtual QRect DeviceGeometry() = 0;
  // A shown window of the program whose title starts with title: its place
  // in layout pixels.
  virtual std::optional<QRect> FindWindow(const QString& title) = 0;
  std::optional<QRect> WaitForWindow(const QString& title,
                                     std::chrono::milliseconds timeout = std::chrono::seconds(10));
  bool WaitForNoWindow(const QString& title, std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // Keys by their names ("space", "Escape", "Right"), pressed and released
  // one after another, to the program's focused window.
  virtual void Key(const QString& keys) = 0;
  // A key held down for a while, so that it repeats like a real one.
  virtual void Hold(const QString& key, std::chrono::milliseconds time) = 0;
  // Two key presses a set time apart.
  virtual void KeysApart(const QString& first, std::chrono::milliseconds gap, const QString& second) = 0;

  // The pointer at a client point of the main window, off every window of
  // the program, and its buttons where it is.
  virtual void PointerTo(QPoint client) = 0;
  virtual void PointerAway() = 0;
  virtual void PointerDown(int button = 1) = 0;
  virtual void PointerUp(int button = 1) = 0;
  virtual void Click(int button = 1) = 0;
  void ClickAt(QPoint client, int button = 1);

  // The whole screen in device pixels, and a client-area rectangle of the
  // main window as it is on the screen now (at scale 1).
  virtual QImage Screenshot() = 0;
  virtual QImage Grab(const QRect& client) = 0;
  QImage Status() { return Grab(StatusArea); }
  QImage Field() { return Grab(FieldArea); }
  // Waits for the status caption to show something other than each of
  // shown (that picture in *now, when given), or to show expected.
  bool StatusLeaves(std::initializer_list<QImage> shown, QImage* now = nullptr,
                    std::chrono::milliseconds timeout = std::chrono::seconds(5));
  bool StatusBecomes(const QImage& expected, std::chrono::milliseconds timeout = std::chrono::seconds(5));

  // After a failed test: saves the screen under /tmp for a look.
  virtual void SaveScreenIfFailed() = 0;

  virtual bool WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10)) = 0;
  virtual int ExitCode() const = 0;
  virtual QProcess::ExitStatus ExitStatus() const = 0;
  virtual QByteArray ErrorOutput() = 0;
};

}  // namespace e2e
