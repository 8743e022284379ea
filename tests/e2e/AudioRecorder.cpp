/*
 * Records a sound device to a WAV file by running parec as a child process. Start returns once the
 * capture has had time to wake up, and Stop, which the destructor also calls, ends it so that the
 * file is complete.
 */
#include "AudioRecorder.h"

#include <QThread>

#include <signal.h>
#include <utility>

namespace {
// An idle null sink delays a new capture by about two seconds.
constexpr int WakeUpMs = 2200;
}  // namespace

TAudioRecorder::TAudioRecorder(QString wavPath, QString device, const QProcessEnvironment& environment)
    : FPath(std::move(wavPath)), FDevice(std::move(device)) {
  FProcess.setProcessEnvironment(environment);
}

TAudioRecorder::~TAudioRecorder() { Stop(); }

bool TAudioRecorder::Start(QString& error) {
  // Puts parec's error output into what readAll returns for the message below.
  FProcess.setProcessChannelMode(QProcess::MergedChannels);
  FProcess.start("parec", {"-d", FDevice, QString("--rate=%1").arg(SampleRate),
                           "--channels=1", "--format=s16le", "--latency-msec=5", "--file-format=wav",
                           FPath});
  if (!FProcess.waitForStarted(5000)) {
    error = "parec did not start: " + FProcess.errorString();
    return false;
  }
  QThread::msleep(WakeUpMs);
  // A process that started can still have ended during the wait, for instance when it could not
  // connect.
  if (FProcess.state() != QProcess::Running) {
    error = "parec ended: " + QString::fromLocal8Bit(FProcess.readAll()) +
            " (the test needs the PulseAudio server of scripts/services.sh)";
    return false;
  }
  return true;
}

void TAudioRecorder::Stop() {
  // Makes a second Stop, or one without a successful Start, do nothing.
  if (FProcess.state() == QProcess::NotRunning) return;
  // parec finishes the file's header when it is interrupted.
  ::kill(static_cast<pid_t>(FProcess.processId()), SIGINT);
  // If the interrupt has no effect within five seconds the process is killed, and the header may
  // then stay unfinished.
  if (!FProcess.waitForFinished(5000)) {
    FProcess.kill();
    FProcess.waitForFinished(5000);
  }
}
