#pragma once
// Points the per-user store at a fresh temporary directory for one test and
// back at the test run's private directory afterwards, and records what the
// general error report would have shown instead of opening a message box.

#include "data/Store.h"
#include "desktop/ErrorReport.h"
#include "tests/common/Printers.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <ostream>
#include <vector>

class TTempStore {
 public:
  TTempStore() {
    UseDirectory(FDir.path());
    FPreviousReporter = SetErrorReporter([this](const QString& message) { Reports << message; });
  }
  ~TTempStore() {
    SetErrorReporter(FPreviousReporter);
    TStore::SetConfigDirectory({});
  }
  TTempStore(const TTempStore&) = delete;
  TTempStore& operator=(const TTempStore&) = delete;

  static void UseDirectory(const QString& dir) { TStore::SetConfigDirectory(dir); }

  QString Directory() const { return FCurrent.isEmpty() ? FDir.path() : FCurrent; }
  QString IniPath() const { return Directory() + "/Kelvadyne/Vornask.ini"; }

  void WriteIni(const QByteArray& content) const {
    QDir().mkpath(Directory() + "/Kelvadyne");
    QFile file(IniPath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(content);
  }
  QByteArray ReadIni() const {
    QFile file(IniPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  bool IniExists() const { return QFile::exists(IniPath()); }

  // What the next run finds: the file's bytes alone, copied under a new
  // path, so nothing but the disk carries them over.
  void ReopenFromCopy() {
    const QByteArray content = ReadIni();
    FCopies.emplace_back(std::make_unique<QTemporaryDir>());
    FCurrent = FCopies.back()->path();
    UseDirectory(FCurrent);
    WriteIni(content);
  }

  QStringList Reports;

 private:
  QTemporaryDir FDir;
  std::vector<std::unique_ptr<QTemporaryDir>> FCopies;
  QString FCurrent;
  TErrorReporter FPreviousReporter;
};
