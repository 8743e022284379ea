#pragma once
// A PulseAudio server of a test's own, with a null sink like the one of
// scripts/services.sh, which the test can end and start again while a tone
// plays into it.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class TPrivateServer {
 public:
  explicit TPrivateServer(const QString& dir);  // the server's runtime and home go below dir
  ~TPrivateServer();

  // Starts the server and waits (bounded) until it takes clients.
  bool Start();
  // Ends the server and waits (bounded) until it is gone.
  void Stop();

  // The monitor of the server's sink, to record from.
  QString Sink() const { return QStringLiteral("private_sink.monitor"); }
  // For a client of this server.
  QProcessEnvironment ClientEnvironment() const;

 private:
  int Pulseaudio(const QStringList& args);

  QProcessEnvironment FEnvironment;
  QString FSocket;
};
