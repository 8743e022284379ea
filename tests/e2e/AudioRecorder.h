#pragma once
// Records what the test server's null sink plays into a WAV file (parec on
// the sink's monitor, 48 kHz mono 16-bit, a low-latency reader).

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

class TAudioRecorder {
 public:
  // By default the sink of scripts/services.sh, through its server.
  explicit TAudioRecorder(QString wavPath, QString device = QStringLiteral("test_sink.monitor"),
                          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
  ~TAudioRecorder();

  // Starts the capture and waits until an idle sink has woken up, so that
  // what plays from now on is recorded. False, with the reason, when it cannot.
  bool Start(QString& error);
  // Ends the capture; the file is complete afterwards.
  void Stop();

  static constexpr int SampleRate = 48000;

 private:
  QString FPath;
  QString FDevice;
  QProcess FProcess;
};
