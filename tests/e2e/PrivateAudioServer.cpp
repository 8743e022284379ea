/*
 * Controls a separate PulseAudio daemon by running the pulseaudio program with one stored
 * environment, so starting, killing and checking all meet in the same runtime directory.
 */
#include "PrivateAudioServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

TPrivateServer::TPrivateServer(const QString& dir) {
  FEnvironment = QProcessEnvironment::systemEnvironment();
  QDir(dir).mkpath("runtime");
  QDir(dir).mkpath("home");
  QFile::setPermissions(dir + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
  FEnvironment.insert("XDG_RUNTIME_DIR", dir + "/runtime");
  FEnvironment.insert("HOME", dir + "/home");
  // An inherited address would lead elsewhere; ClientEnvironment() puts in this server's socket.
  FEnvironment.remove("PULSE_SERVER");
  // On the session bus the server of the test set-up already holds
  // PulseAudio's name, and a second server would refuse to start.
  FEnvironment.remove("DBUS_SESSION_BUS_ADDRESS");
  FSocket = dir + "/runtime/pulse/native";
}

TPrivateServer::~TPrivateServer() { Stop(); }

bool TPrivateServer::Start() {
  QFile::remove(FSocket);  // left by a server that was killed
  // -n skips the default script, so just these modules load; the idle time of -1 keeps the daemon
  // up without clients.
  Pulseaudio({"-D", "--exit-idle-time=-1", "-n", "--use-pid-file=yes",
              "--load=module-null-sink sink_name=private_sink rate=48000",
              "--load=module-native-protocol-unix auth-anonymous=1", "--load=module-always-sink"});
  for (int i = 0; i < 100 && !QFile::exists(FSocket); ++i) QThread::msleep(50);
  return QFile::exists(FSocket);
}

void TPrivateServer::Stop() {
  Pulseaudio({"--kill"});
  // --check exits with 0 while the daemon runs; 100 pauses of 50 ms give it about 5 s, plus the
  // checks' own time.
  for (int i = 0; i < 100 && Pulseaudio({"--check"}) == 0; ++i) QThread::msleep(50);
}

QProcessEnvironment TPrivateServer::ClientEnvironment() const {
  QProcessEnvironment environment = FEnvironment;
  environment.insert("PULSE_SERVER", "unix:" + FSocket);
  return environment;
}

int TPrivateServer::Pulseaudio(const QStringList& args) {
  QProcess server;
  server.setProcessEnvironment(FEnvironment);
  server.start("pulseaudio", args);
  // Also false when the program could not be started, so -1 covers that and a timeout.
  if (!server.waitForFinished(10000)) {
    server.kill();
    server.waitForFinished(5000);
    return -1;
  }
  return server.exitCode();
}
