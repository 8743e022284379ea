#include "desktop/WindowIcon.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>

#include <malloc.h>

namespace {

// Read as PNG and nothing else: left to guess, the reader first asks every
// image format plugin whether it reads PNG, which loads them all (and the
// JPEG library) for good.
QPixmap Picture(const char* size) {
  QImageReader reader(QStringLiteral(":/icons/%1.png").arg(QLatin1String(size)), "png");
  reader.setAutoDetectImageFormat(false);
  // Handed over, the decoded picture becomes the pixmap in place, not a copy.
  return QPixmap::fromImage(reader.read());
}

}  // namespace

void SetWindowIcon() {
  QIcon pictures;
  for (const char* size : {"16", "32", "48", "256"}) pictures.addPixmap(Picture(size));
  QGuiApplication::setWindowIcon(QIcon::fromTheme(QGuiApplication::desktopFileName(), pictures));
  // The windows that exist have taken their icon's pictures by now, each
  // size also kept in Qt's pixmap cache, which would wake the game 30 s
  // later to let them go: they are let go now (the game caches nothing
  // else there at this point).
  QPixmapCache::clear();
  // Converting the pictures for the window system leaves about a megabyte
  // of freed heap, which the allocator would otherwise keep for good: the
  // last of the start-up's work, so it goes back to the system here.
  malloc_trim(0);
}
