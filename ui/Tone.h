#pragma once
// The tick's tone (see ToneEngine.h for how it sounds). The audio server's
// client library and its own libraries are a good part of what a process
// loads, so they live in the tone module beside the game, loaded on a
// thread of its own once the window is on screen; the game's first frame
// never waits for them. Bursts asked for before the module is ready are
// silence; without the module the game is silent and says so once.

#include <QObject>
#include <QStringList>

#include <cstdint>
#include <memory>

class TTone : public QObject {
  Q_OBJECT

 public:
  explicit TTone(QObject* parent = nullptr, QStringList moduleCandidates = ModuleCandidates());
  ~TTone() override;

  // Starts loading the module, once. A Play before it starts it too.
  void Load();
  void Play(std::int32_t hertz, std::int32_t milliseconds);
  bool Available() const;
  // The module is loaded and its engine started.
  bool Ready() const;

  // Where the module is looked for: beside the program (as built), then
  // where the package puts it, relative to the program.
  static QStringList ModuleCandidates();

 private:
  void StartEngine();

  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};
