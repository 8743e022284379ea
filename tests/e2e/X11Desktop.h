#pragma once
// The X server with its window manager as a desktop of the shared
// scenarios: the program through TVornask, keys and the pointer through
// xdotool, the screen through import.

#include "Harness.h"
#include "shared/Desktop.h"

#include <memory>

namespace e2e {

class TX11Desktop final : public TDesktop {
 public:
  static std::unique_ptr<TDesktop> Make() { return std::make_unique<TX11Desktop>(); }

  // The harness below, for the X server's own cases.
  TVornask& Program() { return FGame; }

  void WriteStore(const QByteArray& ini) override { FGame.WriteStore(ini); }
  bool Launch(const QMap<QString, QString>& environment = {}) override { return FGame.Launch(environment); }
  bool LaunchAtScaleTwo() override { return FGame.Launch({{"QT_SCALE_FACTOR", "2"}}); }
  qint64 Pid() const override { return FGame.Pid(); }

  // The X server knows only device pixels.
  QRect Geometry() override { return FGame.Geometry(); }
  QRect DeviceGeometry() override { return FGame.Geometry(); }
  std::optional<QRect> FindWindow(const QString& title) override;

  void Key(const QString& keys) override { FGame.Key(keys); }
  void Hold(const QString& key, std::chrono::milliseconds time) override;
  void KeysApart(const QString& first, std::chrono::milliseconds gap, const QString& second) override;

  void PointerTo(QPoint client) override { FGame.MouseMove(FGame.ToScreen(client)); }
  void PointerAway() override { FGame.MouseMove({1, 1}); }
  void PointerDown(int button = 1) override { FGame.MouseDown(button); }
  void PointerUp(int button = 1) override { FGame.MouseUp(button); }
  void Click(int button = 1) override { FGame.Click(button); }

  QImage Screenshot() override { return e2e::Screenshot(); }
  QImage Grab(const QRect& client) override { return FGame.Grab(client); }
  void SaveScreenIfFailed() override { e2e::SaveScreenIfFailed(); }

  bool WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10)) override {
    return FGame.WaitForExit(timeout);
  }
  int ExitCode() const override { return FGame.ExitCode(); }
  QProcess::ExitStatus ExitStatus() const override { return FGame.ExitStatus(); }
  QByteArray ErrorOutput() override { return FGame.ErrorOutput(); }

 private:
  TVornask FGame;
};

}  // namespace e2e
