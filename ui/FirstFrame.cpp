#include "ui/FirstFrame.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include <memory>

namespace {

constexpr char Magic[] = "Vornask first frame 1\n";
constexpr int MaxSide = 16384;

bool KnownFormat(QImage::Format format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

QByteArray FileStamp(const QString& path) {
  const QFileInfo info(path);
  return path.toUtf8() + ' ' + QByteArray::number(info.size()) + ' ' +
         QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + '\n';
}

// Names the fonts' configuration as it stands, without reading it: the
// times and sizes of the files and directories fontconfig takes its fonts,
// caches and settings from. Installed or removed fonts (and the rebuilt font
// cache that comes with them) and most edits of the settings change it; what
// it misses shows once, and the picture is then kept afresh.
QByteArray FontConfigurationStamp() {
  const QString home = QDir::homePath();
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QStringList paths = {
      qEnvironmentVariable("FONTCONFIG_FILE"), qEnvironmentVariable("FONTCONFIG_PATH"),
      QStringLiteral("/etc/fonts"), QStringLiteral("/etc/fonts/fonts.conf"), QStringLiteral("/etc/fonts/local.conf"),
      QStringLiteral("/etc/fonts/conf.d"), config + QStringLiteral("/fontconfig"),
      config + QStringLiteral("/fontconfig/fonts.conf"), config + QStringLiteral("/fontconfig/conf.d"),
      QStringLiteral("/usr/share/fonts"), QStringLiteral("/usr/local/share/fonts"), data + QStringLiteral("/fonts"),
      home + QStringLiteral("/.fonts"), QStringLiteral("/var/cache/fontconfig"), cache + QStringLiteral("/fontconfig"),
  };
  QByteArray stamp;
  for (const QString& path : paths)
    if (!path.isEmpty()) stamp += FileStamp(path);
  return stamp;
}

}  // namespace

TFirstFrame::TFirstFrame(QString fileName) : FFileName(std::move(fileName)) {}

QString TFirstFrame::DefaultFile() {
  return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/first-frame");
}

QImage TFirstFrame::Load(const QByteArray& key) const {
  auto file = std::make_unique<QFile>(FFileName);
  if (!file->open(QIODevice::ReadOnly)) return {};
  const qsizetype magicSize = sizeof Magic - 1;
  if (file->read(magicSize) != QByteArray(Magic, magicSize)) return {};
  QDataStream in(file.get());
  QByteArray keptKey;
  qint32 width = 0, height = 0, format = 0;
  double ratio = 0;
  in >> keptKey >> width >> height >> format >> ratio;
  if (in.status() != QDataStream::Ok || keptKey != key) return {};
  if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide || !(ratio > 0 && ratio <= 16) ||
      !KnownFormat(static_cast<QImage::Format>(format)))
    return {};
  const qsizetype rowBytes = qsizetype(width) * 4;
  const qint64 offset = file->pos();
  if (file->size() - offset != rowBytes * height) return {};
  // Mapped, not read: the pages come straight from the file cache. The file
  // is only ever replaced whole, so the mapped one stays as it is.
  const uchar* bits = file->map(offset, rowBytes * height);
  if (!bits) return {};
  QImage picture(
      bits, width, height, rowBytes, static_cast<QImage::Format>(format),
      [](void* mapped) { delete static_cast<QFile*>(mapped); }, file.release());
  picture.setDevicePixelRatio(ratio);
  return picture;
}

bool TFirstFrame::Save(const QByteArray& key, const QImage& picture) const {
  if (picture.isNull() || !KnownFormat(picture.format()) || picture.width() > MaxSide ||
      picture.height() > MaxSide)
    return false;
  QDir().mkpath(QFileInfo(FFileName).absolutePath());
  QSaveFile file(FFileName);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(Magic, sizeof Magic - 1);
  QDataStream out(&file);
  out << key << qint32(picture.width()) << qint32(picture.height()) << qint32(picture.format())
      << double(picture.devicePixelRatio());
  // Row by row: a row of the picture may be padded in memory.
  const qsizetype rowBytes = qsizetype(picture.width()) * 4;
  for (int y = 0; y < picture.height(); ++y)
    file.write(reinterpret_cast<const char*>(picture.constScanLine(y)), rowBytes);
  return out.status() == QDataStream::Ok && file.commit();
}

QByteArray FirstFrameStamp() {
  return FileStamp(QCoreApplication::applicationFilePath()) + "Qt " + qVersion() + ' ' +
         QGuiApplication::platformName().toUtf8() + '\n' + FontConfigurationStamp();
}
