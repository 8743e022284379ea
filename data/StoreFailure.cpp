#include "data/StoreFailure.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Makes the folder and the folders above it, one by one; empty when they
// all exist, else the system's reason for the first that cannot be made.
QString FolderFailure(const QString& folder) {
  const QByteArray path = QFile::encodeName(folder);
  for (qsizetype end = 1; end <= path.size(); ++end) {
    if (end < path.size() && path[end] != '/') continue;
    const QByteArray prefix = path.left(end);
    struct stat status {};
    if (::stat(prefix.constData(), &status) == 0) {
      if (!S_ISDIR(status.st_mode)) return SystemReason(ENOTDIR);
      continue;
    }
    if (errno != ENOENT) return SystemReason(errno);
    if (::mkdir(prefix.constData(), 0777) != 0 && errno != EEXIST) return SystemReason(errno);
  }
  return {};
}

}  // namespace

QString NotAFileReason(const QString& fileName) {
  const QFileInfo file(fileName);
  if (!file.exists() || file.isFile()) return {};
  if (file.isDir()) return QCoreApplication::translate("Store", "it is a folder, not a file");
  return QCoreApplication::translate("Store", "it is not a regular file (a pipe, a socket or a device)");
}

QString WriteFailureReason(const QString& fileName, qint64 size) {
  if (const QString notAFile = NotAFileReason(fileName); !notAFile.isEmpty()) return notAFile;
  if (const QString folder = FolderFailure(QFileInfo(fileName).absolutePath()); !folder.isEmpty())
    return folder;
  QSaveFile probe(fileName);
  if (!probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return probe.errorString();
  const QByteArray block(64 * 1024, ' ');
  for (qint64 written = 0; written < size;) {
    const qint64 n = probe.write(block.constData(), std::min<qint64>(block.size(), size - written));
    if (n <= 0) {
      const QString reason = probe.errorString();
      probe.cancelWriting();
      return reason;
    }
    written += n;
  }
  probe.cancelWriting();
  return QCoreApplication::translate("Store", "the file could not be written whole");
}
