#pragma once
// TSignalQuit: ends the event loop when the session ends the program with
// SIGTERM, SIGHUP or SIGINT, so the program shuts down in order and saves.
// The handler only writes a byte into a pipe; the event loop reads it and
// asks the application to exit. One lives at a time, for the whole run.
// A hang-up that the program was started with ignored stays ignored.

#include <QObject>

class QSocketNotifier;

class TSignalQuit : public QObject {
  Q_OBJECT

 public:
  explicit TSignalQuit(QObject* parent = nullptr);
  ~TSignalQuit() override;  // the previous handlers come back

 private:
  void SignalArrived();

  QSocketNotifier* FNotifier = nullptr;
};
