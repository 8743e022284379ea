#pragma once
// The tick's tone (see ToneEngine.h for how it sounds). The audio server's
// client library and its own libraries are a good part of what a process
// loads, so they live in the tone module beside the game, loaded on the
// user-interface thread once the window's first picture is on screen: the
// first frame never waits for them. The engine then reaches the server on
// its own thread. Bursts asked for before the server is reached are
// silence; without the module the game is silent and says so once.

#include <QObject>
#include <QStringList>

#include <cstdint>
#include <memory>

class IToneEngine;

class TTone : public QObject {
  Q_OBJECT

 public:
  explicit TTone(QObject* parent = nullptr, QStringList moduleCandidates = ModuleCandidates());
  ~TTone() override;

  // Loads the module and starts its engine, once. A Play before it does it too.
  void Load();
  void Play(std::int32_t hertz, std::int32_t milliseconds);
  bool Available() const;
  // The module is loaded and its engine started.
  bool Ready() const;

  // Where the module is looked for: beside the program (as built), then
  // where the package puts it, relative to the program.
  static QStringList ModuleCandidates();

 private:
  QStringList FCandidates;
  bool FLoadTried = false;
  std::unique_ptr<IToneEngine> FEngine;
};
