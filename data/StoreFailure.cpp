/*
 * Checks what the store's path is and creates its missing folders, giving a readable reason on
 * failure; an empty string means success in both.
 */
#include "data/StoreFailure.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

QString NotAFileReason(const QString& fileName) {
  const QFileInfo file(fileName);
  if (!file.exists() || file.isFile()) return {};
  if (file.isDir()) return QCoreApplication::translate("Store", "it is a folder, not a file");
  return QCoreApplication::translate("Store", "it is not a regular file (a pipe, a socket or a device)");
}

QString MakeFolders(const QString& folder) {
  const QByteArray path = QFile::encodeName(folder);
  // A prefix ends at each slash after the first character and at the path's end: "/a/b" gives
  // "/a", then "/a/b".
  for (qsizetype end = 1; end <= path.size(); ++end) {
    if (end < path.size() && path[end] != '/') continue;
    const QByteArray prefix = path.left(end);
    struct stat status {};
    if (::stat(prefix.constData(), &status) == 0) {
      if (!S_ISDIR(status.st_mode)) return SystemReason(ENOTDIR);
      continue;
    }
    if (errno != ENOENT) return SystemReason(errno);
    // EEXIST passes, since another process may make the folder between stat and mkdir.
    if (::mkdir(prefix.constData(), 0777) != 0 && errno != EEXIST) return SystemReason(errno);
  }
  return {};
}
